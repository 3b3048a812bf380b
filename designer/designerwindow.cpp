#include "designerwindow.h"

#include "designer/cardprogrammaker.h"
#include "designer/componentfactory.h"
#include "designer/componenttree.h"
#include "designer/designdocument.h"
#include "designer/designsurface.h"
#include "designer/formedits.h"
#include "designer/formrunner.h"
#include "designer/newcardprogramdialog.h"
#include "designer/programexecutable.h"
#include "designer/propertyeditor.h"
#include "designer/recentfiles.h"
#include "designer/selectionoverlay.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/highlightkinds.h"
#include "setupctrls/radiopanel.h"
#include "toolkit/componentnames.h"
#include "toolkit/layoutmainwindow.h"
#include "toolkit/messagebox.h"
#include "toolkit/toolkiterror.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>

namespace {

// Every kind of highlight the kit has, in the order of their type's values, so that the
// designer offers a new kind as soon as it has its row.
std::vector<HighlightKind> kindsInTypeOrder()
{
    std::vector<HighlightKind> kinds = highlightKinds();
    std::sort(kinds.begin(), kinds.end(), [](const HighlightKind &a, const HighlightKind &b) { return a.type < b.type; });
    return kinds;
}

// "Add &Options Highlight": the category menu's caption names the kind, its letter included.
QString addHighlightCaption(const HighlightKind &kind)
{
    return QStringLiteral("Add %1 Highlight").arg(QString::fromUtf8(kind.menuCaption));
}

} // namespace

DesignerWindow::DesignerWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_surface(new DesignSurface)
    , m_scroll(new QScrollArea(this))
    , m_tree(new ComponentTree)
    , m_properties(new PropertyEditor)
    , m_runner(new FormRunner(this))
    , m_maker(new CardProgramMaker(this))
{
    setObjectName(QStringLiteral("DesignerWindow"));
    m_scroll->setObjectName(QStringLiteral("FormArea"));
    m_scroll->setWidget(m_surface);
    m_scroll->setWidgetResizable(false);
    m_scroll->setAccessibleName(QStringLiteral("Form area"));
    setCentralWidget(m_scroll);

    auto *treeDock = new QDockWidget(QStringLiteral("Components"), this);
    treeDock->setObjectName(QStringLiteral("ComponentsDock"));
    treeDock->setWidget(m_tree);
    treeDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::LeftDockWidgetArea, treeDock);
    auto *propertyDock = new QDockWidget(QStringLiteral("Properties"), this);
    propertyDock->setObjectName(QStringLiteral("PropertiesDock"));
    propertyDock->setWidget(m_properties);
    propertyDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::RightDockWidgetArea, propertyDock);
    resizeDocks({treeDock, propertyDock}, {260, 320}, Qt::Horizontal);

    connect(m_surface->overlay(), &SelectionOverlay::contextMenuWanted, this, &DesignerWindow::showFormMenu);
    connect(m_maker, &CardProgramMaker::finished, this, &DesignerWindow::cardProgramMade);
    connect(m_runner, &FormRunner::finished, this, [this] { statusBar()->showMessage(QStringLiteral("The form stopped running."), 5000); });
    connect(m_runner, &FormRunner::programFailed, this,
            [this](const QString &output) { showError(QStringLiteral("The card program ended with an error.\n\n%1").arg(output)); });

    buildMenus();
    setDocument(nullptr);
    resize(1200, 800);
}

DesignerWindow::~DesignerWindow()
{
    // The panes first, while the document they show is still there.
    m_surface->setDocument(nullptr);
    m_tree->setDocument(nullptr);
    m_properties->setDocument(nullptr);
    releaseDocument();
}

void DesignerWindow::releaseDocument()
{
    // A document being destroyed still signals (its undo stack clears itself); this window, maybe
    // half destroyed itself, must not hear it.
    if (!m_document)
        return;
    disconnect(m_document.get(), nullptr, this, nullptr);
    disconnect(m_document->undoStack(), nullptr, this, nullptr);
    disconnect(m_document->selection(), nullptr, this, nullptr);
    m_document.reset();
}

void DesignerWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New Card Program..."), this, &DesignerWindow::askForCardProgram);
    file->addSeparator();
    QAction *open = file->addAction(QStringLiteral("&Open..."), this, &DesignerWindow::chooseAndOpen);
    open->setShortcut(QKeySequence::Open);
    m_recentMenu = file->addMenu(QStringLiteral("Open &Recent"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &DesignerWindow::rebuildRecentMenu);
    rebuildRecentMenu();
    file->addSeparator();
    m_save = file->addAction(QStringLiteral("&Save"), this, [this] { save(); });
    m_save->setShortcut(QKeySequence::Save);
    m_saveAs = file->addAction(QStringLiteral("Save &As..."), this, &DesignerWindow::chooseAndSaveAs);
    m_saveAs->setShortcut(QKeySequence::SaveAs);
    m_close = file->addAction(QStringLiteral("&Close"), this, [this] { closeLayout(); });
    m_close->setShortcut(QKeySequence::Close);
    file->addSeparator();
    QAction *exit = file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    exit->setShortcut(QKeySequence::Quit);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    m_undo = edit->addAction(QStringLiteral("&Undo"));
    m_undo->setShortcut(QKeySequence::Undo);
    m_redo = edit->addAction(QStringLiteral("&Redo"));
    m_redo->setShortcut(QKeySequence::Redo);
    connect(m_undo, &QAction::triggered, this, [this] {
        if (m_document)
            m_document->undoStack()->undo();
    });
    connect(m_redo, &QAction::triggered, this, [this] {
        if (m_document)
            m_document->undoStack()->redo();
    });
    edit->addSeparator();
    m_delete = edit->addAction(QStringLiteral("&Delete"), this, [this] {
        if (m_document)
            m_document->remove(m_document->selection()->items());
    });
    m_delete->setShortcut(QKeySequence::Delete);

    QMenu *component = menuBar()->addMenu(QStringLiteral("&Component"));
    for (const HighlightKind &kind : kindsInTypeOrder()) {
        const THighlightType type = kind.type;
        m_needDocument << component->addAction(addHighlightCaption(kind), this, [this, type] { addHighlight(type); });
    }
    m_addLinked = component->addAction(QStringLiteral("Add &Linked Highlight"), this, [this] { addLinkedHighlight(); });
    m_needDocument << component->addAction(QStringLiteral("Add &Info Panel..."), this, &DesignerWindow::askForInfoPanel);
    component->addSeparator();
    m_showWhileEditing = component->addAction(QStringLiteral("Show &While Editing"));
    m_showWhileEditing->setCheckable(true);
    connect(m_showWhileEditing, &QAction::triggered, this, [this](bool shown) {
        auto *control = m_document ? qobject_cast<QWidget *>(m_document->selection()->primary()) : nullptr;
        if (control)
            m_document->setShownForEditing(control, shown);
    });

    QMenu *form = menuBar()->addMenu(QStringLiteral("F&orm"));
    m_run = form->addAction(QStringLiteral("&Run"), this, &DesignerWindow::runForm);
    m_run->setShortcut(Qt::Key_F9);
    m_chooseProgram = form->addAction(QStringLiteral("Choose &Program..."), this, &DesignerWindow::chooseProgramExecutable);

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    QAction *toForm = view->addAction(QStringLiteral("&Form"), this, [this] { m_surface->overlay()->setFocus(Qt::ShortcutFocusReason); });
    toForm->setShortcut(Qt::Key_F6);
    QAction *toTree = view->addAction(QStringLiteral("&Components"), this, [this] { m_tree->setFocus(Qt::ShortcutFocusReason); });
    toTree->setShortcut(Qt::Key_F7);
    QAction *toProperties =
        view->addAction(QStringLiteral("&Properties"), this, [this] { m_properties->setFocus(Qt::ShortcutFocusReason); });
    toProperties->setShortcut(Qt::Key_F8);
}

void DesignerWindow::setDocument(std::unique_ptr<DesignDocument> document)
{
    m_surface->setDocument(nullptr);
    m_tree->setDocument(nullptr);
    m_properties->setDocument(nullptr);
    releaseDocument();
    m_document = std::move(document);
    DesignDocument *open = m_document.get();
    m_surface->setDocument(open);
    m_tree->setDocument(open);
    m_properties->setDocument(open);
    if (open) {
        connect(open->undoStack(), &QUndoStack::cleanChanged, this, &DesignerWindow::updateTitle);
        connect(open->undoStack(), &QUndoStack::indexChanged, this, &DesignerWindow::updateActions);
        connect(open, &DesignDocument::filePathChanged, this, &DesignerWindow::updateTitle);
        connect(open->selection(), &DesignSelection::changed, this, &DesignerWindow::updateActions);
        connect(open, &DesignDocument::edited, this, &DesignerWindow::updateActions);
        // Scrolled so that the form's top-left corner shows.
        m_scroll->ensureVisible(open->form()->x(), open->form()->y(), 20, 20);
        m_scroll->horizontalScrollBar()->setValue(qMax(0, open->form()->x() - 20));
        m_scroll->verticalScrollBar()->setValue(qMax(0, open->form()->y() - 20));
    }
    updateTitle();
    updateActions();
}

void DesignerWindow::updateTitle()
{
    if (!m_document) {
        setWindowTitle(QStringLiteral("Setup Designer"));
        setWindowModified(false);
        return;
    }
    setWindowTitle(QStringLiteral("%1[*] - Setup Designer").arg(QFileInfo(m_document->filePath()).fileName()));
    setWindowModified(m_document->isModified());
}

void DesignerWindow::updateActions()
{
    const bool open = m_document != nullptr;
    m_save->setEnabled(open);
    m_saveAs->setEnabled(open);
    m_close->setEnabled(open);
    m_run->setEnabled(open);
    m_chooseProgram->setEnabled(open);
    for (QAction *action : std::as_const(m_needDocument))
        action->setEnabled(open);
    m_undo->setEnabled(open && m_document->undoStack()->canUndo());
    m_redo->setEnabled(open && m_document->undoStack()->canRedo());
    m_undo->setText(open && m_document->undoStack()->canUndo() ? QStringLiteral("&Undo %1").arg(m_document->undoStack()->undoText())
                                                               : QStringLiteral("&Undo"));
    m_redo->setText(open && m_document->undoStack()->canRedo() ? QStringLiteral("&Redo %1").arg(m_document->undoStack()->redoText())
                                                               : QStringLiteral("&Redo"));
    QObject *primary = open ? m_document->selection()->primary() : nullptr;
    m_delete->setEnabled(open && !m_document->removable(m_document->selection()->items()).isEmpty());
    m_addLinked->setEnabled(tk::isExactClass(primary, "TBoardHighlight"));
    auto *control = qobject_cast<QWidget *>(primary);
    const bool hidden = control && open && control != m_document->form()
        && (!formedits::visibleSetting(control) || m_document->isShownForEditing(control));
    m_showWhileEditing->setEnabled(hidden);
    m_showWhileEditing->setChecked(hidden && m_document->isShownForEditing(control));
}

void DesignerWindow::rebuildRecentMenu()
{
    m_recentMenu->clear();
    const QStringList recent = RecentFiles::list();
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent.at(i);
        m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path), this, [this, path] { openLayout(path); });
    }
    m_recentMenu->setEnabled(!recent.isEmpty());
}

void DesignerWindow::showError(const QString &text)
{
    tk::messageBox(text, QApplication::applicationDisplayName(), tk::MB_OK | tk::MB_ICONERROR);
}

bool DesignerWindow::maybeSave()
{
    if (!m_document || !m_document->isModified())
        return true;
    const QString name = QFileInfo(m_document->filePath()).fileName();
    switch (tk::messageBox(QStringLiteral("Save changes to %1?").arg(name), QApplication::applicationDisplayName(),
                           tk::MB_YESNOCANCEL | tk::MB_ICONWARNING)) {
    case tk::IDYES:
        return save();
    case tk::IDNO:
        return true;
    default:
        return false;
    }
}

bool DesignerWindow::openLayout(const QString &path)
{
    if (!maybeSave())
        return false;
    std::unique_ptr<DesignDocument> opened;
    try {
        opened = DesignDocument::open(path);
    } catch (const tk::ToolkitError &error) {
        showError(error.message());
        return false;
    }
    RecentFiles::add(opened->filePath());
    setDocument(std::move(opened));
    statusBar()->showMessage(QStringLiteral("Opened %1").arg(m_document->filePath()), 5000);
    return true;
}

bool DesignerWindow::save()
{
    return m_document && saveAs(m_document->filePath());
}

bool DesignerWindow::saveAs(const QString &path)
{
    if (!m_document)
        return false;
    try {
        m_document->saveAs(path);
    } catch (const tk::ToolkitError &error) {
        showError(error.message());
        return false;
    }
    RecentFiles::add(m_document->filePath());
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(m_document->filePath()), 5000);
    return true;
}

bool DesignerWindow::closeLayout()
{
    if (!maybeSave())
        return false;
    setDocument(nullptr);
    return true;
}

void DesignerWindow::chooseAndOpen()
{
    const QString directory = m_document ? QFileInfo(m_document->filePath()).absolutePath() : QString();
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Layout"), directory,
                                                      QStringLiteral("Layouts (*.json);;All files (*)"));
    if (!path.isEmpty())
        openLayout(path);
}

void DesignerWindow::chooseAndSaveAs()
{
    if (!m_document)
        return;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Layout As"), m_document->filePath(),
                                                      QStringLiteral("Layouts (*.json)"));
    if (!path.isEmpty())
        saveAs(path);
}

QWidget *DesignerWindow::boardFor(QObject *component) const
{
    if (!m_document)
        return nullptr;
    for (QObject *at = component; at && at != m_document->form(); at = at->parent()) {
        if (tk::isExactClass(at, "TBoardImage"))
            return static_cast<QWidget *>(at);
    }
    return m_document->form()->findChild<TBoardImage *>();
}

void DesignerWindow::addHighlight(THighlightType kind, std::optional<QPoint> at)
{
    if (!m_document)
        return;
    QWidget *board = boardFor(m_document->selection()->primary());
    if (!board) {
        showError(QStringLiteral("The form has no board image to put a highlight on."));
        return;
    }
    TBoardHighlight *highlight = componentfactory::highlight(kind, at.value_or(board->rect().center()), m_document->form());
    m_document->add(highlight, board, QStringLiteral("Add %1").arg(highlight->objectName()));
}

void DesignerWindow::addLinkedHighlight(std::optional<QPoint> at)
{
    if (!m_document)
        return;
    QObject *primary = m_document->selection()->primary();
    if (!tk::isExactClass(primary, "TBoardHighlight"))
        return;
    auto *member = static_cast<TBoardHighlight *>(primary);
    QWidget *board = member->parentWidget();
    const QPoint centre = at.value_or(member->geometry().center() + QPoint(member->width() + 8, 0));
    TBoardHighlight *highlight = componentfactory::linkedHighlight(member, centre, m_document->form());
    m_document->add(highlight, board, QStringLiteral("Add %1").arg(highlight->objectName()));
}

void DesignerWindow::addInfoPanel(const QStringList &lines)
{
    if (!m_document)
        return;
    TRadioPanel *panel = componentfactory::infoPanel(lines, m_document->form());
    panel->setBounds(8, 8, panel->width(), panel->height());
    m_document->add(panel, m_document->form(), QStringLiteral("Add %1").arg(panel->objectName()));
    // The new panel is hidden, as every info panel is: shown, so the user sees what was added.
    m_document->setShownForEditing(panel, true);
}

void DesignerWindow::askForInfoPanel()
{
    bool ok = false;
    const QString text = QInputDialog::getMultiLineText(this, QStringLiteral("Add Info Panel"),
                                                        QStringLiteral("The text its popup shows:"), QString(), &ok);
    if (ok)
        addInfoPanel(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
}

void DesignerWindow::showFormMenu(QObject *component, const QPoint &globalPosition)
{
    if (!m_document)
        return;
    QMenu menu(this);
    QWidget *board = boardFor(component);
    const QPoint at = board ? m_surface->overlay()->placeFor(board) : QPoint();
    if (board) {
        for (const HighlightKind &kind : kindsInTypeOrder()) {
            const THighlightType type = kind.type;
            menu.addAction(addHighlightCaption(kind) + QStringLiteral(" Here"), this,
                           [this, type, at] { addHighlight(type, at); });
        }
        if (tk::isExactClass(component, "TBoardHighlight"))
            menu.addAction(QStringLiteral("Add &Linked Highlight Here"), this, [this, at] { addLinkedHighlight(at); });
        menu.addSeparator();
    }
    menu.addAction(m_delete);
    menu.addAction(m_run);
    menu.exec(globalPosition);
}

void DesignerWindow::runForm()
{
    if (!m_document)
        return;
    const QString executable = ProgramExecutable::forLayout(m_document->filePath());
    try {
        if (!executable.isEmpty()) {
            m_runner->runProgram(*m_document, executable);
            statusBar()->showMessage(QStringLiteral("Running %1 with the edited layout: its own handlers run.").arg(executable));
            return;
        }
        m_runner->run(*m_document);
    } catch (const tk::ToolkitError &error) {
        showError(error.message());
        return;
    }
    const QString className = m_document->layoutClass();
    if (m_runner->running() && QString::fromLatin1(m_runner->running()->metaObject()->className()) == className) {
        statusBar()->showMessage(QStringLiteral("Running the form with its own class, %1.").arg(className));
        return;
    }
    QString which = QStringLiteral("Running the form with the kit's own form class, not %1's code (build the program, or "
                                   "choose it with Form > Choose Program)")
                        .arg(className);
    if (!m_runner->unbound().isEmpty())
        which += QStringLiteral("; these handlers are not in the designer and do nothing: %1")
                     .arg(m_runner->unbound().join(QStringLiteral(", ")));
    statusBar()->showMessage(which + QLatin1Char('.'));
}

void DesignerWindow::setProgramExecutable(const QString &executable)
{
    if (m_document)
        ProgramExecutable::remember(m_document->filePath(), executable);
}

void DesignerWindow::chooseProgramExecutable()
{
    if (!m_document)
        return;
    const QString start = ProgramExecutable::forLayout(m_document->filePath());
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("The Card Program That Runs This Layout"),
                                                        start.isEmpty() ? QFileInfo(m_document->filePath()).absolutePath() : start);
    if (!chosen.isEmpty())
        setProgramExecutable(chosen);
}

QMessageBox *DesignerWindow::cardProgramReport() const
{
    return m_cardProgramReport;
}

void DesignerWindow::askForCardProgram()
{
    NewCardProgramDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        makeCardProgram(dialog.folder(), dialog.name(), dialog.photo());
}

void DesignerWindow::makeCardProgram(const QString &folder, const QString &name, const QString &photo)
{
    if (!m_maker->start(folder, name, photo)) {
        showError(m_maker->problem());
        return;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    statusBar()->showMessage(QStringLiteral("Making the card program %1...").arg(name));
}

void DesignerWindow::cardProgramMade(bool ok, const QString &layout, const QString &output)
{
    QApplication::restoreOverrideCursor();
    statusBar()->clearMessage();
    if (!ok) {
        showError(QStringLiteral("The card program was not made.\n\n%1").arg(output.trimmed()));
        return;
    }
    openLayout(layout);
    // What the template said: the files it made and the commands that build and start the
    // program. It stays until the user closes it, beside the designer, so the commands can be
    // copied while the layout is edited.
    delete m_cardProgramReport.data();
    auto *report = new QMessageBox(QMessageBox::Information, QStringLiteral("Card Program Made"),
                                   QStringLiteral("The card program's layout is open. Build the program with the "
                                                  "commands below; Form > Run then starts it with the edited layout."),
                                   QMessageBox::Close, this);
    report->setObjectName(QStringLiteral("CardProgramReport"));
    report->setInformativeText(output.trimmed());
    report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    report->setWindowModality(Qt::NonModal);
    report->setAttribute(Qt::WA_DeleteOnClose);
    m_cardProgramReport = report;
    report->show();
}

void DesignerWindow::closeEvent(QCloseEvent *event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    if (QWidget *running = m_runner->running())
        running->close();
    event->accept();
}
