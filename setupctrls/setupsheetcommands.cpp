#include "setupsheetcommands.h"

#include "setupctrls/categorymenus.h"
#include "setupctrls/programsettings.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"
#include "toolkit/messagebox.h"

#include <QAction>
#include <QActionEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace {

const QString FolderKey = QStringLiteral("SetupSheet/Folder");

// A printer on the user's paper, with the sheet's margins, named after the sheet.
void preparePrinter(QPrinter &printer, const SetupSheet &sheet)
{
    printer.setPageLayout(SetupSheetWriter::pageLayout());
    printer.setDocName(sheet.title);
    printer.setCreator(QCoreApplication::applicationName());
}

} // namespace

SetupSheetCommands::SetupSheetCommands(QMainWindow *window, std::function<SetupSheet()> sheet)
    : QObject(window)
    , m_window(window)
    , m_sheet(std::move(sheet))
{
    const auto add = [this](const QString &text) {
        auto *action = new QAction(text, this);
        m_actions << action;
        return action;
    };
    m_actions << new QAction(this);
    m_actions.last()->setSeparator(true);
    m_print = add(tr("&Print..."));
    m_print->setObjectName(QStringLiteral("PrintCommand"));
    m_print->setShortcut(QKeySequence::Print);
    // The popups take the activation when they open: the key works from them too.
    m_print->setShortcutContext(Qt::ApplicationShortcut);
    m_preview = add(tr("Print Pre&view..."));
    m_preview->setObjectName(QStringLiteral("PrintPreviewCommand"));
    m_export = add(tr("Expor&t Setup Sheet..."));
    m_export->setObjectName(QStringLiteral("ExportSheetCommand"));
    m_actions << new QAction(this);
    m_actions.last()->setSeparator(true);
    connect(m_print, &QAction::triggered, this, &SetupSheetCommands::print);
    connect(m_preview, &QAction::triggered, this, &SetupSheetCommands::preview);
    connect(m_export, &QAction::triggered, this, &SetupSheetCommands::exportSheet);

    findFileMenu();
    place();
}

SetupSheetCommands::~SetupSheetCommands()
{
    // The commands leave the menu as they go: nothing is to be placed any more.
    if (m_fileMenu)
        m_fileMenu->removeEventFilter(this);
}

void SetupSheetCommands::findFileMenu()
{
    if (!m_window)
        return;
    // The layout's File menu, by its caption as it reads in the language the program runs in,
    // as the supporter finds it for its installed-cards command.
    if (TMenuItem *item = findCategoryItem(qobject_cast<TMainMenu *>(m_window->menuWidget()), tr("&File"))) {
        // A File item without entries is a command of its own: making it a menu would take
        // that command away, so the commands then stand in no menu, their keys still work.
        if (item->count() == 0) {
            m_window->addActions(m_actions);
            return;
        }
        m_fileMenu = item->subMenu();
    }
    if (!m_fileMenu) {
        // A plain menu, not a layout's item: the kit's lookups of the layout's File menu still
        // find none, as before.
        QMenuBar *bar = m_window->menuBar();
        m_fileMenu = new QMenu(tr("&File"), bar);
        m_fileMenu->setObjectName(QStringLiteral("SetupSheetFileMenu"));
        bar->insertMenu(bar->actions().value(0), m_fileMenu);
    }
    m_fileMenu->installEventFilter(this);
    m_watchedMenu = m_fileMenu.data();
}

void SetupSheetCommands::place()
{
    if (!m_fileMenu)
        return;
    const QList<QAction *> actions = m_fileMenu->actions();
    // The layout's last entry, Exit, stays last (else the last entry of anyone else); with
    // nothing else in the menu the commands stand alone. Exit is the layout's last entry when
    // the commands first come in: an entry added after it later still goes above them.
    QAction *last = m_exit && actions.contains(m_exit.data()) ? m_exit.data() : nullptr;
    for (auto it = actions.crbegin(); it != actions.crend() && !last; ++it) {
        if (qobject_cast<TMenuItem *>(*it))
            last = *it;
    }
    for (auto it = actions.crbegin(); it != actions.crend() && !last; ++it) {
        if (!m_actions.contains(*it))
            last = *it;
    }
    if (!m_exit && last && qobject_cast<TMenuItem *>(last))
        m_exit = last;
    const qsizetype end = last ? actions.indexOf(last) : actions.size();
    if (end >= m_actions.size() && actions.mid(end - m_actions.size(), m_actions.size()) == m_actions)
        return;
    m_placing = true;
    for (QAction *action : std::as_const(m_actions))
        m_fileMenu->removeAction(action);
    m_fileMenu->insertActions(last, m_actions);
    m_placing = false;
}

bool SetupSheetCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Another entry coming into the File menu (the installed-cards command, a program's own)
    // goes above the commands, Exit stays below them. The menu is told by its address: one
    // being destroyed is no longer a menu, and is left alone.
    const bool entriesChanged = event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved;
    if (entriesChanged && !m_placing && watched == m_watchedMenu && qobject_cast<QMenu *>(watched)) {
        const auto *change = static_cast<QActionEvent *>(event);
        if (!m_actions.contains(change->action()))
            place();
    }
    return QObject::eventFilter(watched, event);
}

void SetupSheetCommands::print()
{
    const SetupSheet sheet = m_sheet ? m_sheet() : SetupSheet();
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, sheet);
    QPrintDialog dialog(&printer, m_window);
    dialog.setWindowTitle(tr("Print Setup Sheet"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!SetupSheetWriter::paint(sheet, printer))
        tk::messageBox(tr("The setup sheet could not be printed."), tr("Print Setup Sheet"), tk::MB_OK | tk::MB_ICONWARNING);
}

void SetupSheetCommands::preview()
{
    const SetupSheet sheet = m_sheet ? m_sheet() : SetupSheet();
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, sheet);
    QPrintPreviewDialog dialog(&printer, m_window);
    dialog.setObjectName(QStringLiteral("SetupSheetPreview"));
    dialog.setWindowTitle(tr("Print Preview: %1").arg(sheet.title));
    // Large enough to read the legend at the preview's own fit.
    if (m_window)
        dialog.resize((m_window->size() * 0.85).expandedTo(dialog.sizeHint()));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&sheet](QPrinter *target) { SetupSheetWriter::paint(sheet, *target); });
    dialog.exec();
}

void SetupSheetCommands::exportSheet()
{
    const QString pdf = tr("PDF document (*.pdf)");
    const QString png = tr("PNG image (*.png)");
    QFileDialog dialog(m_window, tr("Export Setup Sheet"), exportFolder());
    dialog.setObjectName(QStringLiteral("SetupSheetExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({pdf, png});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, png](const QString &filter) { dialog.setDefaultSuffix(filter == png ? QStringLiteral("png") : QStringLiteral("pdf")); });
    dialog.selectFile(tr("%1 Setup Sheet").arg(QCoreApplication::applicationName()) + QStringLiteral(".pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    setExportFolder(QFileInfo(path).absolutePath());
    const auto chosen = dialog.selectedNameFilter() == png ? SetupSheetWriter::Png : SetupSheetWriter::Pdf;
    exportTo(path, SetupSheetWriter::formatOf(path, chosen));
}

bool SetupSheetCommands::exportTo(const QString &path, SetupSheetWriter::Format format)
{
    QString error;
    if (SetupSheetWriter::write(m_sheet ? m_sheet() : SetupSheet(), path, format, &error))
        return true;
    tk::messageBox(tr("The setup sheet could not be written to %1:\n%2").arg(QDir::toNativeSeparators(path), error),
                   tr("Export Setup Sheet"), tk::MB_OK | tk::MB_ICONWARNING);
    return false;
}

QString SetupSheetCommands::exportFolder()
{
    if (const std::unique_ptr<QSettings> store = openProgramSettings()) {
        const QString folder = store->value(FolderKey).toString();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void SetupSheetCommands::setExportFolder(const QString &folder)
{
    if (const std::unique_ptr<QSettings> store = openProgramSettings()) {
        store->setValue(FolderKey, folder);
        store->sync();
    }
}
