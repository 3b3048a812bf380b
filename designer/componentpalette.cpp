/*
 * Fills a single-selection, drag-only list with one entry per highlight kind, followed by fixed
 * component classes. Each item carries its class name and kind in item data roles. Activating an
 * item emits chosen with those two values. Dragging packs them as "class kind" text under
 * MimeType, and entryFrom parses that text back.
 */
#include "componentpalette.h"

#include "setupctrls/highlightkinds.h"

#include <QMimeData>

const QString ComponentPalette::MimeType = QStringLiteral("application/x-setupdesigner-palette-entry");

namespace {
// Item data roles for the class name and the highlight kind; addEntry, mimeData and the chosen
// handler all read these same two.
constexpr int ClassRole = Qt::UserRole;
constexpr int KindRole = Qt::UserRole + 1;
} // namespace

ComponentPalette::ComponentPalette(QWidget *parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("ComponentPalette"));
    setAccessibleName(tr("Palette"));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
    std::vector<HighlightKind> kinds = highlightKinds();
    // Highlight entries are listed in order of their numeric type, whatever order highlightKinds
    // returns them in.
    std::sort(kinds.begin(), kinds.end(), [](const HighlightKind &a, const HighlightKind &b) { return a.type < b.type; });
    for (const HighlightKind &kind : kinds) {
        QString caption = translatedMenuCaption(kind);
        // Removes the '&' mnemonic marker of the menu caption, which a list item would otherwise
        // show as a literal character.
        caption.remove(QLatin1Char('&'));
        addEntry(tr("%1 Highlight").arg(caption), QStringLiteral("TBoardHighlight"), kind.type);
    }
    addEntry(tr("Info Panel"), QStringLiteral("TRadioPanel"));
    addEntry(tr("Board Image"), QStringLiteral("TBoardImage"));
    addEntry(tr("Label"), QStringLiteral("TLabel"));
    addEntry(tr("Button"), QStringLiteral("TButton"));
    addEntry(tr("Memo"), QStringLiteral("TMemo"));
    addEntry(tr("List Box"), QStringLiteral("TListBox"));
    addEntry(tr("Combo Box"), QStringLiteral("TComboBox"));
    addEntry(tr("Panel"), QStringLiteral("TPanel"));
    addEntry(tr("Main Menu"), QStringLiteral("TMainMenu"));
    addEntry(tr("Menu Item"), QStringLiteral("TMenuItem"));
    addEntry(tr("Popup Menu"), QStringLiteral("TPopupMenu"));
    addEntry(tr("Setup Supporter"), QStringLiteral("TSetupSupporter"));
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        emit chosen({item->data(ClassRole).toString(), item->data(KindRole).toInt()});
    });
}

void ComponentPalette::addEntry(const QString &text, const QString &className, int kind)
{
    auto *item = new QListWidgetItem(text, this);
    item->setData(ClassRole, className);
    // Entries that are not highlights store -1, so their drag data reads, for example, "TLabel
    // -1".
    item->setData(KindRole, kind);
    item->setToolTip(className);
}

QMimeData *ComponentPalette::mimeData(const QList<QListWidgetItem *> &items) const
{
    if (items.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    const QListWidgetItem *item = items.first();
    // Only the first item is encoded, which matches single selection; a highlight of kind 3 gives
    // "TBoardHighlight 3".
    data->setData(MimeType, (item->data(ClassRole).toString() + QLatin1Char(' ') + QString::number(item->data(KindRole).toInt())).toUtf8());
    return data;
}

ComponentPalette::Entry ComponentPalette::entryFrom(const QByteArray &data)
{
    const QStringList parts = QString::fromUtf8(data).split(QLatin1Char(' '));
    // A missing kind gives -1; a kind that is not a number gives 0 from toInt.
    return {parts.value(0), parts.size() > 1 ? parts.at(1).toInt() : -1};
}
