/*
 * Builds a test form with a menu bar and a grey board, fills it with highlights and info panels,
 * and reads its menu back; free helpers send pointer notifications and list popup windows.
 * Highlights are children of the board and panels of the form, so their rectangles are measured
 * from different origins.
 */
#include "boardform.h"
#include "tests/testsupport/testsupport.h"

#include "setupctrls/popupform.h"
#include "toolkit/message.h"

#include <QApplication>
#include <QImage>

BoardForm::BoardForm(bool withHelp)
{
    resize(900, 600);
    menu = new TMainMenu(this);
    auto *file = new TMenuItem(this);
    file->setObjectName(QStringLiteral("File1"));
    file->setCaption(QStringLiteral("&File"));
    menu->add(file);
    if (withHelp) {
        auto *help = new TMenuItem(this);
        help->setObjectName(QStringLiteral("Help1"));
        help->setCaption(QStringLiteral("&Help"));
        menu->add(help);
    }
    board = new TBoardImage(this);
    board->setObjectName(QStringLiteral("BoardImage1"));
    board->setCenterOnForm(false);
    board->move(134, 74);
    QImage grey(600, 407, QImage::Format_RGB32);
    grey.fill(QColor(100, 100, 100));
    board->picture()->setImage(grey);
    board->setMenu(menu);
}

TBoardHighlight *BoardForm::addHighlight(const QString &name, const QString &title, THighlightType type,
                                         const QRect &geometry)
{
    // Parented to the board, so geometry counts from the board's corner: the default (10, 10) sits
    // at (144, 84) on the form.
    auto *highlight = new TBoardHighlight(board);
    highlight->setObjectName(name);
    highlight->setTitle(title);
    highlight->setHighlightType(type);
    highlight->setGeometry(geometry);
    return highlight;
}

TRadioPanel *BoardForm::addPanel(const QString &name, const QRect &geometry, const QStringList &lines)
{
    // Parented to the form itself, so geometry counts from the form's corner, not the board's.
    auto *panel = new TRadioPanel(this);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    panel->setLines(lines);
    return panel;
}

void BoardForm::paintBoard()
{
    renderOnce(*board);
}

QStringList BoardForm::menuCaptions() const
{
    QStringList captions;
    for (int i = 0; i < menu->count(); ++i)
        captions << menu->item(i)->caption();
    return captions;
}

QStringList BoardForm::menuNames() const
{
    QStringList names;
    for (int i = 0; i < menu->count(); ++i)
        names << menu->item(i)->objectName();
    return names;
}

// Captions are compared exactly, ampersands included (category "&Help", not "Help"). Only the
// first level under each matching category is searched, the first match wins, and nullptr means no
// match.
TMenuItem *BoardForm::titleItem(const QString &category, const QString &title) const
{
    for (int i = 0; i < menu->count(); ++i) {
        TMenuItem *item = menu->item(i);
        if (item->caption() != category)
            continue;
        for (int j = 0; j < item->count(); ++j) {
            if (item->item(j)->caption() == title)
                return item->item(j);
        }
    }
    return nullptr;
}

void enter(QWidget *control)
{
    // Both message parameters are zero; only the message kind tells entering from leaving.
    tk::sendMessage(control, tk::CM_MOUSEENTER, 0, 0);
}

void leave(QWidget *control)
{
    tk::sendMessage(control, tk::CM_MOUSELEAVE, 0, 0);
}

void leavePopup(TPopupForm *popup)
{
    // Sent synchronously, carrying no pointer position, so nothing is moved on screen.
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(popup, &event);
}

QList<TPopupForm *> popupWindows()
{
    QList<TPopupForm *> popups;
    // Top-level widgets include hidden ones; the cast keeps only popup forms.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *popup = qobject_cast<TPopupForm *>(window))
            popups.append(popup);
    }
    return popups;
}
