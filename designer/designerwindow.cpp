/*
 * The designer's main window holds at most one open layout document and hands it to the form
 * surface, component tree, property editor and undo view. It keeps the menus, title and zoom label
 * in step through signals from the document, its undo stack and its selection. Opening, closing
 * and quitting go through maybeSave, so unsaved edits are asked about first, and toolkit failures
 * arrive as ToolkitError and are shown in boxes. Components come from menus, palette clicks,
 * palette drops and the form's context menu, and each path ends in the document's add. The form
 * can also be run, in the designer or through a chosen program, after its event handlers are
 * checked.
 */
#include "designerwindow.h"

#include "designer/cardprogrammaker.h"
#include "designer/componentfactory.h"
#include "designer/componentpalette.h"
#include "designer/componenttree.h"
#include "designer/designdocument.h"
#include "designer/designsurface.h"
#include "designer/formedits.h"
#include "designer/formhandlers.h"
#include "designer/formrunner.h"
#include "designer/newcardprogramdialog.h"
#include "designer/programexecutable.h"
#include "designer/propertyeditor.h"
#include "designer/recentfiles.h"
#include "designer/selectionoverlay.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/boardzoom.h"
#include "setupctrls/highlightkinds.h"
#include "setupctrls/radiopanel.h"
#include "setupctrls/setupform.h"
#include "toolkit/layout/classregistry.h"
#include "toolkit/componentnames.h"
#include "toolkit/layoutmainwindow.h"
#include "toolkit/mainmenu.h"
#include "toolkit/messagebox.h"
#include "toolkit/toolkiterror.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QUndoView>
#include <QVBoxLayout>

namespace {

// Every kind of highlight the kit has, in the order of their type's values, so that the
// designer offers a new kind as soon as it has its row.
std::vector<HighlightKind> kindsInTypeOrder()
{
    // Sorting a copy by type keeps the Component menu and the form's context menu in the same
    // order, whatever order highlightKinds returns.
    std::vector<HighlightKind> kinds = highlightKinds();
    std::sort(kinds.begin(), kinds.end(), [](const HighlightKind &a, const HighlightKind &b) { return a.type < b.type; });
    return kinds;
}

// "Add &Options Highlight": the category menu's caption names the kind, its letter included.
QString addHighlightCaption(const HighlightKind &kind)
{
    return DesignerWindow::tr("Add %1 Highlight").arg(translatedMenuCaption(kind));
}

// The dock can be moved, floated and closed, and buildMenus gives each dock a View entry to bring
// it back. The object name lets QMainWindow tell docks apart when it saves or restores its state.
QDockWidget *dock(const QString &title, const QString &name, QWidget *content, QMainWindow *window)
{
    auto *dock = new QDockWidget(title, window);
    dock->setObjectName(name);
    dock->setWidget(content);
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetClosable);
    return dock;
}

} // namespace

DesignerWindow::DesignerWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_surface(new DesignSurface)
    , m_scroll(new QScrollArea(this))
    , m_tree(new ComponentTree)
    , m_properties(new PropertyEditor)
    , m_palette(new ComponentPalette)
    , m_history(new QUndoView)
    , m_runner(new FormRunner(this))
    , m_maker(new CardProgramMaker(this))
{
    setObjectName(QStringLiteral("DesignerWindow"));
    m_scroll->setObjectName(QStringLiteral("FormArea"));
    // Not resizable: the surface keeps its own size, so the scroll area scrolls a zoomed or large
    // form rather than squeezing it into the viewport.
    m_scroll->setWidget(m_surface);
    m_scroll->setWidgetResizable(false);
    m_scroll->setAccessibleName(tr("Form area"));
    setCentralWidget(m_scroll);

    connect(m_surface->overlay(), &SelectionOverlay::contextMenuWanted, this, &DesignerWindow::showFormMenu);
    // A copy-drag on the form duplicates the selection at the drop's offset. When copying fails,
    // copyData has already shown why and nothing is pasted.
    connect(m_surface->overlay(), &SelectionOverlay::copyDropped, this, [this](const QPoint &delta) {
        if (!m_document)
            return;
        if (const std::optional<QByteArray> data = copyData(m_document->selection()->items()))
            pasteData(*data, delta);
    });
    connect(m_surface->overlay(), &SelectionOverlay::paletteDropped, this, &DesignerWindow::dropFromPalette);
    connect(m_surface, &DesignSurface::zoomChanged, this, &DesignerWindow::updateZoom);
    connect(m_palette, &ComponentPalette::chosen, this, [this](const ComponentPalette::Entry &entry) {
        // A control goes onto the panel selected, or the panel of the control selected, so that
        // a panel's contents are built from the palette without a drag.
        QWidget *panel = m_document ? formedits::controlHolderAt(m_document->selection()->primary(), m_document->form()) : nullptr;
        addFromPalette(entry.className, entry.kind, panel);
    });
    connect(m_maker, &CardProgramMaker::finished, this, &DesignerWindow::cardProgramMade);
    // The message clears itself after 5000 ms.
    connect(m_runner, &FormRunner::finished, this, [this] { statusBar()->showMessage(tr("The form stopped running."), 5000); });
    connect(m_runner, &FormRunner::programFailed, this,
            [this](const QString &output) { showError(tr("The card program ended with an error.\n\n%1").arg(output)); });
    // Paste is enabled from the clipboard's contents, so it must be re-checked whenever another
    // designer, or any other program, changes the clipboard.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &DesignerWindow::updateActions);

    // The docks and menus must exist before updateZoom and setDocument, which set the enabled
    // state of the actions they make. setDocument(nullptr) starts the window with no layout, so
    // the document actions begin disabled and the title plain.
    buildDocks();
    buildMenus();
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
    statusBar()->addPermanentWidget(m_zoomLabel);
    // The label reads "Zoom 100 %" before the surface ever reports a zoom.
    updateZoom(1.0);
    setDocument(nullptr);
    resize(1200, 800);
}

DesignerWindow::~DesignerWindow()
{
    // The panes first, while the document they show is still there.
    m_surface->setDocument(nullptr);
    m_tree->setDocument(nullptr);
    m_properties->setDocument(nullptr);
    m_history->setStack(nullptr);
    // Disconnecting before deletion keeps the document's dying signals from reaching updateTitle
    // or updateActions.
    releaseDocument();
}

void DesignerWindow::releaseDocument()
{
    // A document being destroyed still signals (its undo stack clears itself); this window, maybe
    // half destroyed itself, must not hear it.
    if (!m_document)
        return;
    // The three senders cut here match those setDocument connects to: the document, its undo stack
    // and its selection. A connection there to any other sender needs its disconnect here too.
    disconnect(m_document.get(), nullptr, this, nullptr);
    disconnect(m_document->undoStack(), nullptr, this, nullptr);
    disconnect(m_document->selection(), nullptr, this, nullptr);
    // The unique_ptr deletes the document only after the disconnects.
    m_document.reset();
}

void DesignerWindow::buildDocks()
{
    // The left side holds the tree above the palette; the right side holds the property pane above
    // the undo history.
    QDockWidget *treeDock = dock(tr("Components"), QStringLiteral("ComponentsDock"), m_tree, this);
    addDockWidget(Qt::LeftDockWidgetArea, treeDock);
    QDockWidget *paletteDock = dock(tr("Palette"), QStringLiteral("PaletteDock"), m_palette, this);
    addDockWidget(Qt::LeftDockWidgetArea, paletteDock);

    // The property editor under its filter and reset button.
    auto *pane = new QWidget;
    auto *paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    m_propertyFilter = new QLineEdit;
    m_propertyFilter->setObjectName(QStringLiteral("PropertyFilter"));
    m_propertyFilter->setPlaceholderText(tr("Filter properties"));
    m_propertyFilter->setAccessibleName(tr("Filter properties"));
    m_propertyFilter->setClearButtonEnabled(true);
    // Each keystroke narrows the property rows at once; clearing the line shows them all again.
    connect(m_propertyFilter, &QLineEdit::textChanged, m_properties, &PropertyEditor::setFilter);
    m_resetProperty = new QToolButton;
    m_resetProperty->setObjectName(QStringLiteral("ResetProperty"));
    m_resetProperty->setText(tr("Reset"));
    m_resetProperty->setToolTip(tr("Give the current property its default value"));
    connect(m_resetProperty, &QToolButton::clicked, m_properties, &PropertyEditor::resetCurrent);
    // Reset follows the editor's own judgement of the current row. It starts disabled because no
    // row is current before a document is shown.
    connect(m_properties, &PropertyEditor::rowStateChanged, this,
            [this] { m_resetProperty->setEnabled(m_properties->canResetCurrent()); });
    m_resetProperty->setEnabled(false);
    bar->addWidget(m_propertyFilter);
    bar->addWidget(m_resetProperty);
    paneLayout->addLayout(bar);
    paneLayout->addWidget(m_properties);
    QDockWidget *propertyDock = dock(tr("Properties"), QStringLiteral("PropertiesDock"), pane, this);
    addDockWidget(Qt::RightDockWidgetArea, propertyDock);

    m_history->setObjectName(QStringLiteral("UndoHistory"));
    m_history->setAccessibleName(tr("Undo history"));
    // The row before the first command is the layout as it was opened; clicking it undoes
    // everything.
    m_history->setEmptyLabel(tr("<opened>"));
    QDockWidget *historyDock = dock(tr("Undo History"), QStringLiteral("UndoHistoryDock"), m_history, this);
    addDockWidget(Qt::RightDockWidgetArea, historyDock);
    // These are requests in pixels that Qt fits to the window: tree 260 wide and properties 320
    // wide, tree to palette height 500:200, properties to history 500:160.
    resizeDocks({treeDock, propertyDock}, {260, 320}, Qt::Horizontal);
    resizeDocks({treeDock, paletteDock}, {500, 200}, Qt::Vertical);
    resizeDocks({propertyDock, historyDock}, {500, 160}, Qt::Vertical);
}

void DesignerWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    // A new card program needs no open layout, so this entry is never disabled.
    file->addAction(tr("&New Card Program..."), this, &DesignerWindow::askForCardProgram);
    file->addSeparator();
    QAction *open = file->addAction(tr("&Open..."), this, &DesignerWindow::chooseAndOpen);
    open->setShortcut(QKeySequence::Open);
    m_recentMenu = file->addMenu(tr("Open &Recent"));
    // Rebuilt as it opens, so that layouts gone since leave it; never disabled, so it always opens.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &DesignerWindow::rebuildRecentMenu);
    // The first build gives the menu its entries before it is ever shown.
    rebuildRecentMenu();
    file->addSeparator();
    m_save = file->addAction(tr("&Save"), this, [this] { save(); });
    m_save->setShortcut(QKeySequence::Save);
    m_saveAs = file->addAction(tr("Save &As..."), this, &DesignerWindow::chooseAndSaveAs);
    // Not every platform's key scheme has one for Save As.
    m_saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m_close = file->addAction(tr("&Close"), this, [this] { closeLayout(); });
    m_close->setShortcut(QKeySequence::Close);
    file->addSeparator();
    // Exit closes the window, so closeEvent still asks about unsaved changes.
    QAction *exit = file->addAction(tr("E&xit"), this, &QWidget::close);
    exit->setShortcut(QKeySequence::Quit);

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    // These plain actions act on whichever document is open when they are triggered. Their text
    // and enabled state come from updateActions, which hears the current stack's indexChanged.
    m_undo = edit->addAction(tr("&Undo"));
    m_undo->setShortcut(QKeySequence::Undo);
    m_redo = edit->addAction(tr("&Redo"));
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
    m_cut = edit->addAction(tr("Cu&t"), this, &DesignerWindow::cut);
    m_cut->setShortcut(QKeySequence::Cut);
    m_copy = edit->addAction(tr("&Copy"), this, &DesignerWindow::copy);
    m_copy->setShortcut(QKeySequence::Copy);
    m_paste = edit->addAction(tr("&Paste"), this, &DesignerWindow::paste);
    m_paste->setShortcut(QKeySequence::Paste);
    m_duplicate = edit->addAction(tr("D&uplicate"), this, &DesignerWindow::duplicate);
    m_duplicate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // Delete passes the whole selection; updateActions keeps the action disabled while nothing in
    // the selection is removable.
    m_delete = edit->addAction(tr("&Delete"), this, [this] {
        if (m_document)
            m_document->remove(m_document->selection()->items());
    });
    m_delete->setShortcut(QKeySequence::Delete);
    edit->addSeparator();
    m_selectAll = edit->addAction(tr("Select &All"), this, &DesignerWindow::selectAll);
    m_selectAll->setShortcut(QKeySequence::SelectAll);
    // m_needDocument collects the actions that are enabled exactly while a layout is open.
    m_needDocument << m_selectAll;
    // The form's own shortcuts: the other panes keep theirs (a line's Ctrl+C copies its text).
    for (QAction *action : {m_cut, m_copy, m_paste, m_duplicate, m_delete, m_selectAll}) {
        // With this context, each shortcut fires only while focus is in the overlay or the tree,
        // and each widget carries the actions. Choosing the entry from the menu still works from
        // anywhere.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_surface->overlay()->addAction(action);
        m_tree->addAction(action);
    }

    QMenu *component = menuBar()->addMenu(tr("&Component"));
    // The type is copied into each lambda, so each entry adds its own kind.
    for (const HighlightKind &kind : kindsInTypeOrder()) {
        const THighlightType type = kind.type;
        m_needDocument << component->addAction(addHighlightCaption(kind), this, [this, type] { addHighlight(type); });
    }
    // This action is outside m_needDocument: updateActions enables it only when the primary
    // selection is a board highlight.
    m_addLinked = component->addAction(tr("Add &Linked Highlight"), this, [this] { addLinkedHighlight(); });
    m_needDocument << component->addAction(tr("Add &Info Panel..."), this, &DesignerWindow::askForInfoPanel);
    component->addSeparator();
    // Checkable: updateActions sets both whether it is offered and its check mark from the primary
    // control.
    m_showWhileEditing = component->addAction(tr("Show &While Editing"));
    m_showWhileEditing->setCheckable(true);
    // The triggered signal carries the new check state. A primary that is not a widget, or no
    // document, leaves it without effect.
    connect(m_showWhileEditing, &QAction::triggered, this, [this](bool shown) {
        auto *control = m_document ? qobject_cast<QWidget *>(m_document->selection()->primary()) : nullptr;
        if (control)
            m_document->setShownForEditing(control, shown);
    });

    QMenu *arrange = menuBar()->addMenu(tr("&Arrange"));
    // m_needControls is enabled whenever the selection holds at least one removable component.
    m_needControls << arrange->addAction(tr("Bring to &Front"), this, [this] {
        if (m_document)
            m_document->bringToFront(m_document->selection()->items());
    });
    m_needControls << arrange->addAction(tr("Send to &Back"), this, [this] {
        if (m_document)
            m_document->sendToBack(m_document->selection()->items());
    });
    arrange->addSeparator();
    const QList<QPair<QString, Alignment>> alignments{{tr("Align &Left Edges"), Alignment::Left},
                                                      {tr("Align &Right Edges"), Alignment::Right},
                                                      {tr("Align &Top Edges"), Alignment::Top},
                                                      {tr("Align B&ottom Edges"), Alignment::Bottom},
                                                      {tr("Same &Width"), Alignment::Width},
                                                      {tr("Same &Height"), Alignment::Height},
                                                      {tr("Same &Size"), Alignment::Size}};
    // The alignment is copied because a structured binding cannot be captured by a lambda before
    // C++20. m_needSeveral needs two or more removable components.
    for (const auto &[text, alignment] : alignments) {
        const Alignment chosen = alignment;
        m_needSeveral << arrange->addAction(text, this, [this, chosen] { align(chosen); });
        // The separator splits the four edge alignments from the three size ones.
        if (alignment == Alignment::Bottom)
            arrange->addSeparator();
    }

    QMenu *form = menuBar()->addMenu(tr("F&orm"));
    m_run = form->addAction(tr("&Run"), this, &DesignerWindow::runForm);
    m_run->setShortcut(Qt::Key_F9);
    m_chooseProgram = form->addAction(tr("Choose &Program..."), this, &DesignerWindow::chooseProgramExecutable);

    QMenu *view = menuBar()->addMenu(tr("&View"));
    // F6, F7 and F8 move focus between the form, the tree and the properties. ShortcutFocusReason
    // tells each widget how focus arrived.
    QAction *toForm = view->addAction(tr("&Form"), this, [this] { m_surface->overlay()->setFocus(Qt::ShortcutFocusReason); });
    toForm->setShortcut(Qt::Key_F6);
    QAction *toTree = view->addAction(tr("&Components"), this, [this] { m_tree->setFocus(Qt::ShortcutFocusReason); });
    toTree->setShortcut(Qt::Key_F7);
    QAction *toProperties = view->addAction(tr("&Properties"), this, [this] { m_properties->setFocus(Qt::ShortcutFocusReason); });
    toProperties->setShortcut(Qt::Key_F8);
    view->addSeparator();
    // BoardZoom picks the next step. The surface's zoomChanged then updates the label and the
    // limits through updateZoom.
    m_zoomIn = view->addAction(tr("Zoom &In"), this, [this] { m_surface->setZoom(BoardZoom::stepUp(m_surface->zoom())); });
    // Ctrl+= is bound as well: the plus sign shares that key on many keyboards and would otherwise
    // need Shift.
    m_zoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_zoomOut = view->addAction(tr("Zoom &Out"), this, [this] { m_surface->setZoom(BoardZoom::stepDown(m_surface->zoom())); });
    m_zoomOut->setShortcut(QKeySequence::ZoomOut);
    m_actualSize = view->addAction(tr("&Actual Size"), this, [this] { m_surface->setZoom(1.0); });
    m_actualSize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    m_needDocument << m_zoomIn << m_zoomOut << m_actualSize;
    view->addSeparator();
    // findChildren only finds docks that already exist, so buildDocks must run first. Each toggle
    // action shows or hides its dock.
    for (QDockWidget *dock : findChildren<QDockWidget *>())
        view->addAction(dock->toggleViewAction());
}

// The order matters: the panes let go of the old document, releaseDocument disconnects and deletes
// it, then the new one is taken and shown.
void DesignerWindow::setDocument(std::unique_ptr<DesignDocument> document)
{
    m_surface->setDocument(nullptr);
    m_tree->setDocument(nullptr);
    m_properties->setDocument(nullptr);
    m_history->setStack(nullptr);
    releaseDocument();
    m_document = std::move(document);
    DesignDocument *open = m_document.get();
    m_surface->setDocument(open);
    // Each document, and the empty window, starts at actual size.
    m_surface->setZoom(1.0);
    m_tree->setDocument(open);
    m_properties->setDocument(open);
    if (open) {
        m_history->setStack(open->undoStack());
        // The title follows the clean state and the file path. The actions follow undo steps,
        // selection changes and other edits.
        connect(open->undoStack(), &QUndoStack::cleanChanged, this, &DesignerWindow::updateTitle);
        connect(open->undoStack(), &QUndoStack::indexChanged, this, &DesignerWindow::updateActions);
        connect(open, &DesignDocument::filePathChanged, this, &DesignerWindow::updateTitle);
        connect(open->selection(), &DesignSelection::changed, this, &DesignerWindow::updateActions);
        connect(open, &DesignDocument::edited, this, &DesignerWindow::updateActions);
        // Scrolled so that the form's top-left corner shows.
        m_scroll->ensureVisible(open->form()->x(), open->form()->y(), 20, 20);
        // The scroll bars sit 20 px before the form's corner, and qMax stops them going negative.
        // For example, a form at (40, 10) gives values 20 and 0.
        m_scroll->horizontalScrollBar()->setValue(qMax(0, open->form()->x() - 20));
        m_scroll->verticalScrollBar()->setValue(qMax(0, open->form()->y() - 20));
    }
    // These also run with no document, to reset the title and disable the actions.
    updateTitle();
    updateActions();
}

void DesignerWindow::updateTitle()
{
    if (!m_document) {
        setWindowTitle(tr("Setup Designer"));
        setWindowModified(false);
        return;
    }
    // The [*] marker shows only while setWindowModified is true. A layout saved as main.json gets
    // the title "main.json[*] - Setup Designer", with no folder.
    setWindowTitle(tr("%1[*] - Setup Designer").arg(QFileInfo(m_document->filePath()).fileName()));
    setWindowModified(m_document->isModified());
}

void DesignerWindow::updateZoom(double zoom)
{
    // The zoom is shown as a whole percent; 1.25 shows as "Zoom 125 %".
    m_zoomLabel->setText(tr("Zoom %1 %").arg(qRound(zoom * 100)));
    // The check lets a zoomChanged that comes before buildMenus has made the zoom actions set only
    // the label. Each limit disables its button, and Actual Size is offered only when the zoom is
    // not exactly 1.0.
    if (m_zoomIn) {
        m_zoomIn->setEnabled(m_document && zoom < BoardZoom::Maximum);
        m_zoomOut->setEnabled(m_document && zoom > BoardZoom::Minimum);
        m_actualSize->setEnabled(m_document && zoom != 1.0);
    }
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
    // Short-circuiting means m_document is dereferenced only while a layout is open. Undo's text
    // takes the command's name, for example "&Undo Add" followed by the component's name.
    m_undo->setEnabled(open && m_document->undoStack()->canUndo());
    m_redo->setEnabled(open && m_document->undoStack()->canRedo());
    m_undo->setText(open && m_document->undoStack()->canUndo() ? tr("&Undo %1").arg(m_document->undoStack()->undoText()) : tr("&Undo"));
    m_redo->setText(open && m_document->undoStack()->canRedo() ? tr("&Redo %1").arg(m_document->undoStack()->redoText()) : tr("&Redo"));
    QObject *primary = open ? m_document->selection()->primary() : nullptr;
    // The clipboard and arrange actions follow the removable part of the selection, not the raw
    // selection. A selection with nothing removable disables all of them.
    const QList<QObject *> controls = open ? m_document->removable(m_document->selection()->items()) : QList<QObject *>();
    m_delete->setEnabled(!controls.isEmpty());
    m_cut->setEnabled(!controls.isEmpty());
    m_copy->setEnabled(!controls.isEmpty());
    m_duplicate->setEnabled(!controls.isEmpty());
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    // Paste needs both a layout and clipboard data in the designer's own format.
    m_paste->setEnabled(open && clip && clip->hasFormat(DesignDocument::ClipboardType));
    for (QAction *action : std::as_const(m_needControls))
        action->setEnabled(!controls.isEmpty());
    for (QAction *action : std::as_const(m_needSeveral))
        action->setEnabled(controls.size() > 1);
    // A linked highlight hangs off an existing highlight, so this needs one as the primary
    // selection.
    m_addLinked->setEnabled(tk::isExactClass(primary, "TBoardHighlight"));
    auto *control = qobject_cast<QWidget *>(primary);
    // The action is offered for a control other than the form whose visible setting is off, or one
    // already shown for editing so it can be unchecked. The form itself never counts.
    const bool hidden = control && open && control != m_document->form()
        && (!formedits::visibleSetting(control) || m_document->isShownForEditing(control));
    m_showWhileEditing->setEnabled(hidden);
    m_showWhileEditing->setChecked(hidden && m_document->isShownForEditing(control));
    // The zoom actions also depend on whether a layout is open, so they are refreshed here too.
    updateZoom(m_surface->zoom());
}

void DesignerWindow::rebuildRecentMenu()
{
    m_recentMenu->clear();
    // Layouts that are gone leave the list.
    QStringList recent = RecentFiles::list();
    // Each listed path whose file is gone is removed; the list is then read again, so the menu
    // shows only what remains.
    for (const QString &path : std::as_const(recent)) {
        if (!QFileInfo::exists(path))
            RecentFiles::remove(path);
    }
    recent = RecentFiles::list();
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent.at(i);
        // Entries are numbered with mnemonics: the first reads "&1" followed by its path. The path
        // is captured by value, so each entry opens its own file.
        m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path), this, [this, path] { openLayout(path); });
    }
    // With nothing left, one disabled entry keeps the menu from opening empty.
    if (recent.isEmpty())
        m_recentMenu->addAction(tr("(none yet)"))->setEnabled(false);
}

void DesignerWindow::showError(const QString &text)
{
    // The box is titled with the application's display name and has a single OK button.
    tk::messageBox(text, QApplication::applicationDisplayName(), tk::MB_OK | tk::MB_ICONERROR);
}

bool DesignerWindow::maybeSave()
{
    // Nothing is asked when no layout is open or it has no unsaved changes.
    if (!m_document || !m_document->isModified())
        return true;
    const QString name = QFileInfo(m_document->filePath()).fileName();
    // The program by the name its project gives it, where the layout lies in one.
    const QString program = ProgramExecutable::projectProgramName(m_document->filePath());
    // When a project names the layout's program, the question names that program as well as the
    // layout's class.
    const QString question = program.isEmpty()
        ? tr("Save the changes to %1, the layout of %2?").arg(name, m_document->layoutClass())
        : tr("Save the changes to %1, the layout of the program %2 (%3)?").arg(name, program, m_document->layoutClass());
    switch (tk::messageBox(question,
                           QApplication::applicationDisplayName(), tk::MB_YESNOCANCEL | tk::MB_ICONWARNING)) {
    case tk::IDYES:
        // Yes returns save's result, so a save that fails stops the open, close or quit that
        // asked. Cancel, or closing the box, also stops it.
        return save();
    case tk::IDNO:
        return true;
    default:
        return false;
    }
}

bool DesignerWindow::openLayout(const QString &path)
{
    // A cancelled question keeps the current layout and opens nothing.
    if (!maybeSave())
        return false;
    std::unique_ptr<DesignDocument> opened;
    try {
        opened = DesignDocument::open(path);
    } catch (const tk::ToolkitError &error) {
        showError(error.message());
        // Only a file that no longer exists leaves the recent list. A file that exists but fails
        // to read stays, and it is removed by absolute path so it matches how add stored it.
        if (!QFileInfo::exists(path)) {
            RecentFiles::remove(QFileInfo(path).absoluteFilePath());
            rebuildRecentMenu();
        }
        return false;
    }
    RecentFiles::add(opened->filePath());
    rebuildRecentMenu();
    // The problems are taken before the move, since opened is empty afterwards. Each one is shown
    // in its own box after the layout is already on screen.
    const QStringList problems = opened->problems();
    setDocument(std::move(opened));
    statusBar()->showMessage(tr("Opened %1").arg(m_document->filePath()), 5000);
    for (const QString &problem : problems)
        tk::messageBox(problem, QApplication::applicationDisplayName(), tk::MB_OK | tk::MB_ICONWARNING);
    return true;
}

bool DesignerWindow::save()
{
    // This saves to the layout's current path and returns false when no layout is open.
    return m_document && saveAs(m_document->filePath());
}

bool DesignerWindow::saveAs(const QString &path)
{
    if (!m_document)
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    // The picture check runs only when the folder changes. Saving beside the current file again
    // cannot meet a different file of the same name.
    if (folder != QFileInfo(m_document->filePath()).absolutePath()) {
        const QStringList embedded = m_document->picturesEmbeddedIn(folder);
        if (!embedded.isEmpty()
            && tk::messageBox(tr("The folder %1 already holds a different file named %2. The picture will be stored inside "
                                 "the layout instead of as a file beside it.\n\nSave there all the same?")
                                  .arg(QDir::toNativeSeparators(folder), embedded.join(QStringLiteral(", "))),
                              QApplication::applicationDisplayName(), tk::MB_YESNO | tk::MB_ICONWARNING)
                != tk::IDYES)
            return false;
    }
    QStringList inside;
    try {
        // The document's saveAs returns the pictures it had to store inside the layout. A
        // ToolkitError leaves the document unsaved and the window as it was.
        inside = m_document->saveAs(path);
    } catch (const tk::ToolkitError &error) {
        showError(error.message());
        return false;
    }
    // Saved all the same, whole: but the user should know the picture is no longer a file.
    if (!inside.isEmpty())
        tk::messageBox(tr("These pictures could not be written as files beside the layout, so they are stored inside "
                          "it:\n\n%1")
                           .arg(inside.join(QLatin1Char('\n'))),
                       QApplication::applicationDisplayName(), tk::MB_OK | tk::MB_ICONWARNING);
    // After a Save As the file path is the new one, and that is what the recent list and the
    // status bar get.
    RecentFiles::add(m_document->filePath());
    rebuildRecentMenu();
    statusBar()->showMessage(tr("Saved %1").arg(m_document->filePath()), 5000);
    return true;
}

bool DesignerWindow::closeLayout()
{
    if (!maybeSave())
        return false;
    // Closing is refused when the user cancels the save question.
    setDocument(nullptr);
    return true;
}

void DesignerWindow::chooseAndOpen()
{
    // The dialog starts in the current layout's folder, or in its default place when no layout is
    // open.
    const QString directory = m_document ? QFileInfo(m_document->filePath()).absolutePath() : QString();
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Layout"), directory, tr("Layouts (*.json);;All files (*)"));
    if (!path.isEmpty())
        openLayout(path);
}

void DesignerWindow::chooseAndSaveAs()
{
    if (!m_document)
        return;
    // The dialog proposes the current file; an empty result means the user cancelled.
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Layout As"), m_document->filePath(), tr("Layouts (*.json)"));
    if (!path.isEmpty())
        saveAs(path);
}

// The walk goes up from the component, the component included, and stops at the form: the first
// board image on the way wins. Otherwise the first board image found anywhere under the form is
// used, or null when there is none.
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
    // The board comes from the primary selection, so a highlight goes onto the board that is
    // selected or that holds the selected component.
    QWidget *board = boardFor(m_document->selection()->primary());
    if (!board) {
        showError(tr("The form has no board image to put a highlight on."));
        return;
    }
    // Without a given point the highlight is made at the board's centre, then moved to the first
    // place that covers no other control on the board.
    TBoardHighlight *highlight = componentfactory::highlight(kind, at.value_or(board->rect().center()), m_document->form(), m_document->keeping());
    if (!at) {
        // Not over the highlights there are already.
        highlight->move(componentfactory::freePlace(highlight->size(), componentfactory::controlPlaces(board), board->rect()));
    }
    // The undo entry is named "Add" followed by the new highlight's name.
    m_document->add(highlight, board, tr("Add %1").arg(highlight->objectName()));
    scrollToSee(highlight);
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
    // By default the new highlight goes to the right of the one selected, 8 px clear of it. A
    // highlight 30 px wide centred at (100, 50) gives a new centre of (138, 50).
    const QPoint centre = at.value_or(member->geometry().center() + QPoint(member->width() + 8, 0));
    // The new highlight goes on the same parent as the one it links to.
    TBoardHighlight *highlight = componentfactory::linkedHighlight(member, centre, m_document->form(), m_document->keeping());
    m_document->add(highlight, board, tr("Add %1").arg(highlight->objectName()));
    scrollToSee(highlight);
}

void DesignerWindow::addInfoPanel(const QStringList &lines)
{
    if (!m_document)
        return;
    TRadioPanel *panel = componentfactory::infoPanel(lines, m_document->form(), m_document->keeping());
    // The place is sought inside the form's central widget, although the panel is added with the
    // form as its parent.
    QWidget *client = m_document->form()->centralWidget();
    // At the first place where it covers no other control, hidden ones included.
    panel->move(componentfactory::freePlace(panel->size(), componentfactory::controlPlaces(client), client->rect()));
    m_document->add(panel, m_document->form(), tr("Add %1").arg(panel->objectName()));
    // The new panel is hidden, as every info panel is: shown, so the user sees what was added.
    m_document->setShownForEditing(panel, true);
    scrollToSee(panel);
}

void DesignerWindow::addFromPalette(const QString &className, int kind, QWidget *container, std::optional<QPoint> at)
{
    if (!m_document)
        return;
    // For a highlight, any container other than a board is replaced by the board that holds it.
    // That board is then selected, so addHighlight's own board lookup lands on it.
    if (className == QLatin1String("TBoardHighlight")) {
        if (container && !tk::isExactClass(container, "TBoardImage"))
            container = boardFor(container);
        if (container)
            m_document->selection()->set({container});
        addHighlight(THighlightType(kind), at);
        return;
    }
    // Only a click goes through addInfoPanel's free-place search. A dropped info panel, which
    // comes with a point, goes through the general path and lands where it was dropped.
    if (className == QLatin1String("TRadioPanel") && !at) {
        addInfoPanel({});
        return;
    }
    if (className == QLatin1String("TMainMenu")) {
        addMainMenu();
        return;
    }
    // The factory returns null for a class it cannot make, and that is reported without touching
    // the document.
    QObject *component = componentfactory::create(className, m_document->form(), m_document->keeping());
    if (!component) {
        showError(tr("The designer cannot make a %1.").arg(className));
        return;
    }
    QObject *parent = m_document->form();
    if (className == QLatin1String("TMenuItem")) {
        // A menu entry goes into the menu, or the entry, selected.
        QObject *primary = m_document->selection()->primary();
        if (!primary || !(primary->inherits("TMainMenu") || primary->inherits("TMenuItem") || primary->inherits("TPopupMenu"))) {
            // The entry has not been added to the document yet, so deleting it here leaves no undo
            // step behind.
            delete component;
            showError(tr("Select the menu, or the menu entry, that the new entry goes into."));
            return;
        }
        parent = primary;
    } else if (auto *control = qobject_cast<QWidget *>(component)) {
        // A control goes into the container it was aimed at, unless that is missing, the form or a
        // board image; then it goes into the form's central widget. The parent stays the form for
        // the central widget.
        QWidget *client = container && container != m_document->form() && !tk::isExactClass(container, "TBoardImage")
            ? container
            : m_document->form()->centralWidget();
        if (client != m_document->form()->centralWidget())
            parent = client;
        // A dropped control goes exactly to the drop point; a clicked one goes to the first free
        // place among the client's controls.
        control->move(at ? *at : componentfactory::freePlace(control->size(), componentfactory::controlPlaces(client), client->rect()));
    }
    m_document->add(component, parent, tr("Add %1").arg(component->objectName()));
    if (auto *control = qobject_cast<QWidget *>(component))
        scrollToSee(control);
}

void DesignerWindow::addMainMenu()
{
    // Only addFromPalette calls this, after checking that a layout is open.
    tk::LayoutMainWindow *form = m_document->form();
    // A window shows one menu bar: a second main menu would never be seen.
    if (const TMainMenu *present = form->mainMenu() ? form->mainMenu() : form->findChild<TMainMenu *>()) {
        showError(tr("The form has a main menu already, %1: a form has one menu bar.").arg(present->objectName()));
        return;
    }
    auto *menu = qobject_cast<TMainMenu *>(componentfactory::create(QStringLiteral("TMainMenu"), form, m_document->keeping()));
    if (!menu) {
        showError(tr("The designer cannot make a %1.").arg(QStringLiteral("TMainMenu")));
        return;
    }
    // Put on the form and made its menu bar as one step, so that undo takes both back.
    const QString text = tr("Add %1").arg(menu->objectName());
    m_document->undoStack()->beginMacro(text);
    m_document->add(menu, form, text);
    // The menu is made the form's menu bar with a Menu property change, an undoable step like the
    // add.
    m_document->setProperty(form, "Menu", QVariant::fromValue(menu));
    m_document->undoStack()->endMacro();
    // Selecting the new menu lets menu entries be added to it straight away from the palette.
    m_document->selection()->set({menu});
}

void DesignerWindow::scrollToSee(QWidget *control)
{
    if (!control)
        return;
    SelectionOverlay *overlay = m_surface->overlay();
    // An empty rectangle means the overlay has nowhere to show the control, and scrolling is
    // skipped.
    const QRect shown = overlay->rectOf(control);
    if (shown.isEmpty())
        return;
    // ensureVisible takes the surface's coordinates, so the centre is mapped from the overlay. The
    // margins keep the whole control and 20 px around it in view: a 60×30 control gets margins of
    // 50 and 35.
    const QPoint centre = overlay->mapTo(m_surface, shown.center());
    m_scroll->ensureVisible(centre.x(), centre.y(), shown.width() / 2 + 20, shown.height() / 2 + 20);
}

void DesignerWindow::dropFromPalette(const QByteArray &entry, const QPoint &shown)
{
    if (!m_document)
        return;
    // The drag's bytes are decoded back into the palette entry that was dragged.
    const ComponentPalette::Entry chosen = ComponentPalette::entryFrom(entry);
    SelectionOverlay *overlay = m_surface->overlay();
    QObject *under = overlay->componentAt(shown);
    if (chosen.className == QLatin1String("TBoardHighlight")) {
        // A highlight needs a board under the pointer, or the form's board; with neither, the drop
        // does nothing. The point is turned into the board's own coordinates.
        QWidget *board = boardFor(under);
        if (!board)
            return;
        addFromPalette(chosen.className, chosen.kind, board, overlay->pointIn(board, shown));
        return;
    }
    // Controls go on the form's client area (or the panel they are dropped on), their top-left
    // at the pointer.
    QWidget *holder = formedits::controlHolderAt(qobject_cast<QWidget *>(under), m_document->form());
    QWidget *client = holder ? holder : m_document->form()->centralWidget();
    addFromPalette(chosen.className, chosen.kind, client, overlay->pointIn(client, shown));
}

void DesignerWindow::askForInfoPanel()
{
    bool ok = false;
    const QString text = QInputDialog::getMultiLineText(this, tr("Add Info Panel"), tr("The text its popup shows:"), QString(), &ok);
    // An empty text gives no lines, since splitting an empty string would yield one empty line.
    if (ok)
        addInfoPanel(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
}

// A ToolkitError becomes a shown box and an empty result. Callers check that a layout is open
// before calling.
std::optional<QByteArray> DesignerWindow::copyData(const QList<QObject *> &components)
{
    try {
        return m_document->copy(components);
    } catch (const tk::ToolkitError &error) {
        showError(error.message());
        return std::nullopt;
    }
}

bool DesignerWindow::copy()
{
    if (!m_document)
        return false;
    // Only removable components are copied, so the copy matches what cut would remove.
    const QList<QObject *> controls = m_document->removable(m_document->selection()->items());
    if (controls.isEmpty())
        return false;
    const std::optional<QByteArray> data = copyData(controls);
    if (!data)
        return false;
    // Another designer, or this one with another layout, pastes it.
    auto *mime = new QMimeData;
    mime->setData(DesignDocument::ClipboardType, *data);
    // The same bytes also go out as plain text, so a text editor can take them. The clipboard
    // takes ownership of the MIME data.
    mime->setText(QString::fromUtf8(*data));
    QApplication::clipboard()->setMimeData(mime);
    // One component is named in the message, several are counted, and the message clears after
    // 3000 ms.
    statusBar()->showMessage(controls.size() == 1 ? tr("Copied %1").arg(controls.first()->objectName())
                                                  : tr("Copied %1 components").arg(controls.size()),
                             3000);
    return true;
}

void DesignerWindow::cut()
{
    // What could not be copied stays, or it would be lost.
    if (m_document && copy())
        m_document->remove(m_document->selection()->items());
}

void DesignerWindow::pasteData(const QByteArray &data, const QPoint &offset)
{
    if (!m_document)
        return;
    try {
        // The pasted components are aimed at the board holding the primary selection, or the
        // form's board when nothing there holds one.
        m_document->paste(data, boardFor(m_document->selection()->primary()), offset);
    } catch (const tk::ToolkitError &error) {
        showError(error.message());
    }
}

void DesignerWindow::paste()
{
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    // Anything on the clipboard that is not in the designer's format is ignored.
    if (clip && clip->hasFormat(DesignDocument::ClipboardType))
        pasteData(clip->data(DesignDocument::ClipboardType), QPoint());
}

void DesignerWindow::duplicate()
{
    if (!m_document)
        return;
    const QList<QObject *> controls = m_document->removable(m_document->selection()->items());
    if (controls.isEmpty())
        return;
    // This copies and pastes without going through the clipboard, so what the user copied is left
    // untouched.
    if (const std::optional<QByteArray> data = copyData(controls))
        pasteData(*data, QPoint());
}

void DesignerWindow::selectAll()
{
    if (!m_document)
        return;
    // The controls beside the one selected last (on its board, on its panel), else on the form.
    QObject *primary = m_document->selection()->primary();
    QWidget *parent = nullptr;
    if (auto *control = qobject_cast<QWidget *>(primary); control && control != m_document->form())
        parent = control->parentWidget();
    if (!parent)
        parent = m_document->form()->centralWidget();
    QList<QObject *> all;
    // Only direct children of that parent count, and only visible ones that belong to the layout.
    // Controls inside a nested panel are not selected.
    for (QObject *child : parent->children()) {
        if (auto *control = qobject_cast<QWidget *>(child); control && formedits::isLayoutComponent(control) && control->isVisible())
            all.append(control);
    }
    m_document->selection()->set(all);
}

void DesignerWindow::align(Alignment alignment)
{
    if (!m_document)
        return;
    const QList<QObject *> controls = m_document->removable(m_document->selection()->items());
    auto *anchor = qobject_cast<QWidget *>(m_document->selection()->primary());
    // The anchor is the primary selection and must itself be among the removable controls; with
    // fewer than two, nothing changes.
    if (controls.size() < 2 || !anchor || !controls.contains(anchor))
        return;
    const QRect to = anchor->geometry();
    QList<BoundsChange> changes;
    for (QObject *component : controls) {
        auto *control = static_cast<QWidget *>(component);
        // Only the anchor's siblings move. A control on another board or panel keeps its place,
        // since its coordinates are not comparable.
        if (control == anchor || control->parentWidget() != anchor->parentWidget())
            continue;
        QRect bounds = control->geometry();
        switch (alignment) {
        // Edges use QRect's inclusive edges. If the anchor's left is 40, Left moves each control
        // so its left is 40 and keeps its width, and Right lines up right() values, which are left
        // plus width minus one.
        case Alignment::Left: bounds.moveLeft(to.left()); break;
        case Alignment::Right: bounds.moveRight(to.right()); break;
        case Alignment::Top: bounds.moveTop(to.top()); break;
        case Alignment::Bottom: bounds.moveBottom(to.bottom()); break;
        case Alignment::Width: bounds.setWidth(to.width()); break;
        case Alignment::Height: bounds.setHeight(to.height()); break;
        case Alignment::Size: bounds.setSize(to.size()); break;
        }
        const QRect before = control->geometry();
        formedits::setBounds(control, bounds);
        // The geometry is read back after setBounds, so the undo step records where the control
        // really ended up.
        changes.append({control, before, control->geometry()});
    }
    const bool sizing = alignment == Alignment::Width || alignment == Alignment::Height || alignment == Alignment::Size;
    // The whole alignment becomes one undo step, named for sizing or aligning.
    m_document->moved(changes, 0, sizing ? tr("Same size") : tr("Align"));
}

void DesignerWindow::showFormMenu(QObject *component, const QPoint &globalPosition)
{
    if (!m_document)
        return;
    QMenu menu(this);
    QWidget *board = boardFor(component);
    // The place is taken once, when the menu opens, so each "Here" entry adds at the point where
    // the menu was asked for.
    const QPoint at = board ? m_surface->overlay()->placeFor(board) : QPoint();
    if (board) {
        for (const HighlightKind &kind : kindsInTypeOrder()) {
            const THighlightType type = kind.type;
            menu.addAction(tr("%1 Here").arg(addHighlightCaption(kind)), this, [this, type, at] { addHighlight(type, at); });
        }
        if (tk::isExactClass(component, "TBoardHighlight"))
            menu.addAction(tr("Add &Linked Highlight Here"), this, [this, at] { addLinkedHighlight(at); });
        menu.addSeparator();
    }
    // The window's own actions are reused, so their enabled state and shortcuts match the Edit and
    // Arrange menus.
    menu.addAction(m_cut);
    menu.addAction(m_copy);
    menu.addAction(m_paste);
    menu.addAction(m_duplicate);
    menu.addAction(m_delete);
    menu.addSeparator();
    for (QAction *action : std::as_const(m_needControls))
        menu.addAction(action);
    menu.addSeparator();
    menu.addAction(m_run);
    // exec blocks until the menu closes; the menu lives on the stack and goes with this call.
    menu.exec(globalPosition);
}

void DesignerWindow::runForm()
{
    if (!m_document)
        return;
    // An empty result means no program is known for the layout, and the form is run inside the
    // designer.
    const QString executable = ProgramExecutable::forLayout(m_document->filePath());
    if (!handlersAllowRun(executable))
        return;
    try {
        if (!executable.isEmpty()) {
            // runProgram returns false when that program is already running, which the message
            // tells the user.
            if (m_runner->runProgram(*m_document, executable))
                statusBar()->showMessage(tr("Running %1 with the edited layout: its own handlers run.").arg(executable));
            else
                statusBar()->showMessage(tr("%1 is already running: close it to run it with the edited layout.").arg(executable));
            return;
        }
        m_runner->run(*m_document);
    } catch (const tk::ToolkitError &error) {
        showError(error.message());
        return;
    }
    const QString className = m_document->layoutClass();
    // The status tells whether the running form is of the layout's own class or the kit's form.
    if (m_runner->running() && QString::fromLatin1(m_runner->running()->metaObject()->className()) == className)
        statusBar()->showMessage(tr("Running the form with its own class, %1.").arg(className));
    else
        statusBar()->showMessage(tr("Running the form as the kit's form, without %1's code.").arg(className));
}

bool DesignerWindow::handlersAllowRun(const QString &executable)
{
    // Told before the form runs, in a box that stays until it is read: the running form would
    // cover a status bar, and the next message replace it.
    const QString className = m_document->layoutClass();
    const QMetaObject *known = tk::ClassRegistry::metaObject(className);
    // With a program to run and a class the designer does not know, there is nothing to check
    // against.
    if (!known && !executable.isEmpty())
        return true; // The program's own code: the designer cannot know its handlers.
    // The form is checked against the class it will really run as: its own, when known, or the
    // kit's form.
    const QMetaObject *runsAs = known ? known : &TSetupForm::staticMetaObject;
    const QList<formhandlers::Missing> missing = formhandlers::missing(m_document->form(), runsAs);
    if (missing.isEmpty())
        return true;
    const QString list = formhandlers::lines(missing).join(QLatin1Char('\n'));
    // Known class and a program: the user decides. Known class with no program: the run is
    // refused. Unknown class with no program: the user is warned that the events will do nothing
    // and decides.
    if (known && !executable.isEmpty()) {
        // The program may have been built with them since the designer was.
        return tk::messageBox(tr("%1, as the designer knows it, has no handler for these events:\n\n%2\n\n"
                                 "The program %3 refuses the layout unless it was built with them since.\n\n"
                                 "Run it all the same?")
                                  .arg(className, list, executable),
                              QApplication::applicationDisplayName(), tk::MB_YESNO | tk::MB_ICONWARNING)
            == tk::IDYES;
    }
    if (known) {
        // Its reader refuses a layout that names a handler its class lacks, as the program does.
        const formhandlers::Missing &first = missing.first();
        showError(tr("The form cannot run: its class %1 has no handler %2, which %3's %4 names.\n\n"
                     "%1 runs with its own code, and that code has only the handlers written in it; it "
                     "refuses a layout that names another, as the program itself does. These events name "
                     "a handler %1 does not have:\n\n%5\n\n"
                     "Choose one of %1's handlers for each in the property editor (its list offers them), "
                     "or clear the event. A new handler must first be written in the program's code.")
                      .arg(className, first.handler, first.component, first.event, list));
        return false;
    }
    return tk::messageBox(tr("%1 is not built into the designer, so the form runs as the kit's form, without %1's "
                             "code. The handlers these events name are not there, and the events do nothing:\n\n%2\n\n"
                             "To run the program's own code, build it and choose it with Form > Choose Program.\n\n"
                             "Run the form all the same?")
                              .arg(className, list),
                          QApplication::applicationDisplayName(), tk::MB_YESNO | tk::MB_ICONWARNING)
        == tk::IDYES;
}

void DesignerWindow::setProgramExecutable(const QString &executable)
{
    // The program is remembered under the layout's path, which is how runForm and
    // chooseProgramExecutable find it again.
    if (m_document)
        ProgramExecutable::remember(m_document->filePath(), executable);
}

void DesignerWindow::chooseProgramExecutable()
{
    if (!m_document)
        return;
    const QString start = ProgramExecutable::forLayout(m_document->filePath());
    // The dialog starts at the program already chosen, or else in the layout's folder.
    const QString chosen = QFileDialog::getOpenFileName(this, tr("The Card Program That Runs This Layout"),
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
    // When start fails, its problem is shown and no busy cursor is set, so cardProgramMade's
    // restore only pairs with a cursor that was set here.
    if (!m_maker->start(folder, name, photo)) {
        showError(m_maker->problem());
        return;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    statusBar()->showMessage(tr("Making the card program %1...").arg(name));
}

void DesignerWindow::cardProgramMade(bool ok, const QString &layout, const QString &output)
{
    // The cursor and message from makeCardProgram are undone first, whatever the outcome.
    QApplication::restoreOverrideCursor();
    statusBar()->clearMessage();
    if (!ok) {
        showError(tr("The card program was not made.\n\n%1").arg(output.trimmed()));
        return;
    }
    // The new program's layout opens through openLayout, so unsaved changes in the current layout
    // are asked about first.
    openLayout(layout);
    // What the template said: the files it made and the commands that build and start the
    // program. It stays until the user closes it, beside the designer, so the commands can be
    // copied while the layout is edited.
    delete m_cardProgramReport.data();
    auto *report = new QMessageBox(QMessageBox::Information, tr("Card Program Made"),
                                   tr("The card program's layout is open. Build the program with the "
                                      "commands below; Form > Run then starts it with the edited layout."),
                                   QMessageBox::Close, this);
    report->setObjectName(QStringLiteral("CardProgramReport"));
    report->setInformativeText(output.trimmed());
    report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    report->setWindowModality(Qt::NonModal);
    // Non-modal and deleted when closed, so the designer stays usable while the report is open.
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
    // A form still running inside the designer is closed along with the window.
    if (QWidget *running = m_runner->running())
        running->close();
    event->accept();
}
