// Setup Designer's window off screen: the glass over the form (selecting, moving, sizing by
// pointer and keys), the component tree, the property editor, and the window's file flows.

#include "programs/settings/settingsprogram.h"
#include "designer/cardprogrammaker.h"
#include "designer/componentpalette.h"
#include "designer/componenttree.h"
#include "designer/designdocument.h"
#include "designer/designerclasses.h"
#include "designer/designerwindow.h"
#include "designer/designsurface.h"
#include "designer/formedits.h"
#include "designer/formrunner.h"
#include "designer/grabhandles.h"
#include "designer/propertyeditor.h"
#include "designer/programexecutable.h"
#include "designer/propertymodel.h"
#include "designer/recentfiles.h"
#include "designer/selectionoverlay.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/highlightkinds.h"
#include "setupctrls/radiopanel.h"
#include "tests/designer/designfixture.h"
#include "tests/testsupport/testsupport.h"
#include "setupctrls/boardzoom.h"
#include "setupctrls/programtranslations.h"
#include "toolkit/eventtypes.h"
#include "toolkit/layoutmainwindow.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"

#include <QAccessible>
#include <QClipboard>
#include <QMainWindow>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTranslator>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Builds a mouse event at a point in the target's coordinates, with the matching global point. A
// move carries no button; a press or release carries the left one. sendEvent delivers it
// synchronously, so its effects are visible as soon as the call returns.
void send(QWidget *target, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(target, &event);
}

// A press, a way in steps, a release: as a hand drags.
void drag(QWidget *target, const QPoint &from, const QPoint &to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // After the press come ten evenly spaced moves, the last landing on the end point, and then a
    // release there. Example: from (0,0) to (30,0) the moves fall at (3,0), (6,0) and so on up to
    // (30,0).
    send(target, QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
    for (int step = 1; step <= 10; ++step)
        send(target, QEvent::MouseMove, from + (to - from) * step / 10, Qt::LeftButton, modifiers);
    send(target, QEvent::MouseButtonRelease, to, Qt::NoButton, modifiers);
}

// A press and a release at one point with no move in between, so nothing is dragged.
void click(QWidget *target, const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    send(target, QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
    send(target, QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
}

// A synthetic key event with empty text; repeated sets the event's auto-repeat flag.
void key(QWidget *target, QEvent::Type type, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeated = false)
{
    QKeyEvent event(type, code, modifiers, QString(), repeated);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

class TstDesignerWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Each test gets a new window on a fresh copy of the settings layout, so no test sees
    // another's edits.
    void init();
    void cleanup();

    void clickSelectsWhatThePointerIsOn();
    void rubberBandAndCtrlClickSelectSeveral();
    void dragMovesTheSelectionInOneStep();
    void handlesSizeTheControl();
    void arrowKeysMoveAndAHeldKeyIsOneStep();
    void deleteKeyRemovesAndEscapeSelectsTheParent();
    void handleGeometry_data();
    void handleGeometry();
    void treeGroupsLinkedHighlightsAndSharesTheSelection();
    void formReadsAsAListOfSelectableControls();
    void propertyEditorListsEveryStoredPropertyAndShowsTheValueAsItEndedUp();
    void unreadableLayoutLeavesTheOpenOne();
    void unsavedChangesAreMarkedAndAskedAbout();
    void newCardProgramRunsTheTemplateWithItsArgumentsAsTheyAre();
    void runStartsTheProgramBuiltBesideTheLayout();
    void runTellsOfHandlersTheFormLacksBeforeItRuns();
    void componentMenuAddsAHighlightOfEveryKind();
    void treeFollowsUndoAndMarksSharedPanels();
    void heldKeyIsOneStepWhateverItsRepeatsSay();
    void ctrlArrowsSizeTheSelection();
    void zoomedDeskMovesByTheFormsPixels();
    void propertyEditorEditsTheSelectionAsOne();
    void storedValuesAreBoldAndResetGivesTheDefault();
    void handlersAreChosenFromTheFormClass();
    void clipboardCarriesComponentsToAnotherDesigner();
    void ctrlDragCopiesTheSelection();
    void copyThatFailsSaysWhyAndLeavesTheForm();
    void newComponentsGoWhereNothingIs();
    void recentMenuFollowsTheFiles();
    void saveAsAsksBeforeStoringThePictureInside();
    void paletteBuildsAPanelOfControls();
    void paletteGivesAFormOneMainMenu();
    void selectAllTakesTheSiblingsAndTheFilterStays();
    void speaksGermanWithEveryTextTranslated();

private:
    // The centre of the control's frame in overlay coordinates, so a click lands on the control at
    // any zoom.
    QPoint centreOn(const char *name) const;
    // The glass over the form; every pointer and key event in these tests is sent to it.
    SelectionOverlay *overlay() const { return m_window->surface()->overlay(); }
    template<class T = QObject>
    T *component(const char *name) const
    {
        return m_window->document()->form()->findChild<T *>(QString::fromLatin1(name));
    }

    LayoutCopies m_files;
    // Destroyed in cleanup after its stack is marked clean, so closing it asks nothing.
    std::unique_ptr<DesignerWindow> m_window;
};

void TstDesignerWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    registerDesignerClasses();
    settingsProgram().registerClasses();
}

void TstDesignerWindow::init()
{
    m_window = std::make_unique<DesignerWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(m_window->openLayout(m_files.settingsLayout()));
    QCoreApplication::processEvents();
}

void TstDesignerWindow::cleanup()
{
    // The document can be null here, because a test may end with the layout closed.
    if (m_window && m_window->document())
        m_window->document()->undoStack()->setClean();
    m_window.reset();
}

QPoint TstDesignerWindow::centreOn(const char *name) const
{
    return overlay()->rectOf(component<QWidget>(name)).center();
}

void TstDesignerWindow::clickSelectsWhatThePointerIsOn()
{
    // Each click replaces the selection with the topmost selectable thing under the point.
    DesignSelection *selection = m_window->document()->selection();
    click(overlay(), centreOn("HeaderHighlight2"));
    QCOMPARE(selection->items(), QList<QObject *>{component("HeaderHighlight2")});
    // Off the highlights, on the photograph: the board.
    click(overlay(), overlay()->rectOf(component<QWidget>("BoardImage1")).topLeft() + QPoint(5, 5));
    QCOMPARE(selection->items(), QList<QObject *>{component("BoardImage1")});
    // The form's bare client area: the form. The hidden info panel is not there to be hit.
    const QRect panelPlace = overlay()->rectOf(component<QWidget>("infoPanel"));
    // This point lies inside the rectangle where the hidden info panel would be; the panel is not
    // hit, so the form is selected.
    click(overlay(), panelPlace.topLeft() + QPoint(5, 4));
    QCOMPARE(selection->items(), QList<QObject *>{m_window->document()->form()});
    // Outside the form: nothing.
    click(overlay(), QPoint(2, 2));
    // A click outside the form empties the selection.
    QVERIFY(selection->isEmpty());
}

void TstDesignerWindow::rubberBandAndCtrlClickSelectSeveral()
{
    DesignSelection *selection = m_window->document()->selection();
    // A Ctrl-click adds an item that is not selected and removes one that is: here it first adds
    // HeaderHighlight3, then removes HeaderHighlight1.
    click(overlay(), centreOn("HeaderHighlight1"));
    click(overlay(), centreOn("HeaderHighlight3"), Qt::ControlModifier);
    QCOMPARE(selection->items(), (QList<QObject *>{component("HeaderHighlight1"), component("HeaderHighlight3")}));
    click(overlay(), centreOn("HeaderHighlight1"), Qt::ControlModifier);
    QCOMPARE(selection->items(), QList<QObject *>{component("HeaderHighlight3")});

    // Ctrl and a drag across the board: the highlights it touches.
    const QRect first = overlay()->rectOf(component<QWidget>("HeaderHighlight1"));
    const QRect second = overlay()->rectOf(component<QWidget>("HeaderHighlight2"));
    // The band starts 5 pixels up and left of the first highlight, off the highlights, and ends 2
    // pixels inside the second. With Ctrl held, the highlights it touches are added after the one
    // already selected, in that order.
    drag(overlay(), first.topLeft() - QPoint(5, 5), QPoint(second.left() + 2, first.center().y()), Qt::ControlModifier);
    QCOMPARE(selection->items(), (QList<QObject *>{component("HeaderHighlight3"), component("HeaderHighlight1"),
                                                    component("HeaderHighlight2")}));
    // From the form's bare area: the controls on the form it touches.
    const QRect board = overlay()->rectOf(component<QWidget>("BoardImage1"));
    // Without Ctrl the band replaces the selection. Starting on the form's bare area, it selects
    // only the form's own controls it touches: here the board.
    drag(overlay(), board.topLeft() - QPoint(10, 10), board.topLeft() + QPoint(10, 10));
    QCOMPARE(selection->items(), QList<QObject *>{component("BoardImage1")});
}

void TstDesignerWindow::dragMovesTheSelectionInOneStep()
{
    DesignDocument *document = m_window->document();
    auto *header1 = component<QWidget>("HeaderHighlight1");
    auto *header2 = component<QWidget>("HeaderHighlight2");
    const QRect before1 = header1->geometry();
    const QRect before2 = header2->geometry();
    // Both highlights are selected first; dragging either one then moves the whole selection.
    click(overlay(), centreOn("HeaderHighlight1"));
    click(overlay(), centreOn("HeaderHighlight2"), Qt::ControlModifier);
    drag(overlay(), centreOn("HeaderHighlight2"), centreOn("HeaderHighlight2") + QPoint(20, -7));
    QCOMPARE(header1->geometry(), before1.translated(20, -7));
    QCOMPARE(header2->geometry(), before2.translated(20, -7));
    // The whole drag, with its ten moves, is a single step, and the selection is kept.
    QCOMPARE(document->undoStack()->count(), 1);
    QCOMPARE(document->selection()->items().size(), 2);
    // One undo returns both highlights to their places.
    document->undoStack()->undo();
    QCOMPARE(header1->geometry(), before1);
    QCOMPARE(header2->geometry(), before2);
    // Moving the board takes its highlights along and leaves their places on it alone.
    auto *board = component<QWidget>("BoardImage1");
    const QPoint onBoard = overlay()->rectOf(board).topLeft() + QPoint(5, 5);
    click(overlay(), onBoard);
    drag(overlay(), onBoard, onBoard + QPoint(-30, 12));
    // The board lands at its place shifted by the drag's (-30, 12).
    QCOMPARE(board->pos(), QPoint(104, 86));
    // A highlight's geometry is relative to the board, so moving the board leaves it unchanged.
    QCOMPARE(header1->geometry(), before1);
}

void TstDesignerWindow::handlesSizeTheControl()
{
    auto *header2 = component<QWidget>("HeaderHighlight2");
    const QRect before = header2->geometry();
    click(overlay(), centreOn("HeaderHighlight2"));
    const QRect frame = overlay()->rectOf(header2);
    // The bottom-right handle lies just outside the frame's corner; dragging it by (12, 30) grows
    // the width by 12 and the height by 30.
    const QPoint bottomRight = frame.bottomRight() + QPoint(1, 1);
    drag(overlay(), bottomRight, bottomRight + QPoint(12, 30));
    QCOMPARE(header2->geometry(), QRect(before.topLeft(), before.size() + QSize(12, 30)));
    const QRect sized = overlay()->rectOf(header2);
    // The left handle sits one pixel left of the frame, halfway down. Dragging it 100 pixels right
    // carries the left edge past the right edge, where it stops.
    const QPoint left(sized.left() - 1, sized.center().y());
    drag(overlay(), left, left + QPoint(100, 0));
    // The left edge stops one pixel short of the right one.
    QCOMPARE(header2->geometry(), QRect(before.right() + 12, before.top(), 1, before.height() + 30));
    // Each drag of a handle is one step.
    QCOMPARE(m_window->document()->undoStack()->count(), 2);
}

void TstDesignerWindow::arrowKeysMoveAndAHeldKeyIsOneStep()
{
    DesignDocument *document = m_window->document();
    auto *header3 = component<QWidget>("HeaderHighlight3");
    const QRect before = header3->geometry();
    click(overlay(), centreOn("HeaderHighlight3"));
    overlay()->setFocus();
    // Held down: the first press, then the key repeats until it is let go.
    key(overlay(), QEvent::KeyPress, Qt::Key_Right);
    for (int i = 0; i < 4; ++i) {
        key(overlay(), QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, true);
        key(overlay(), QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, true);
    }
    key(overlay(), QEvent::KeyRelease, Qt::Key_Right);
    QCOMPARE(header3->geometry(), before.translated(5, 0));
    QCOMPARE(document->undoStack()->count(), 1);
    // Shift with an arrow moves 10 pixels, and a plain Left moves 1, so the total is (5 - 1, -10)
    // = (4, -10). Each separate press is a step of its own, three in all.
    key(overlay(), QEvent::KeyPress, Qt::Key_Up, Qt::ShiftModifier);
    key(overlay(), QEvent::KeyRelease, Qt::Key_Up, Qt::ShiftModifier);
    key(overlay(), QEvent::KeyPress, Qt::Key_Left);
    key(overlay(), QEvent::KeyRelease, Qt::Key_Left);
    QCOMPARE(header3->geometry(), before.translated(4, -10));
    QCOMPARE(document->undoStack()->count(), 3);
    // Two undos take back Left and Shift+Up and leave the 5-pixel move of the held key.
    document->undoStack()->undo();
    document->undoStack()->undo();
    QCOMPARE(header3->geometry(), before.translated(5, 0));
}

void TstDesignerWindow::deleteKeyRemovesAndEscapeSelectsTheParent()
{
    DesignDocument *document = m_window->document();
    click(overlay(), centreOn("HeaderHighlight3"));
    overlay()->setFocus();
    // Escape selects the parent of the selected highlight, which is the board.
    QTest::keyClick(overlay(), Qt::Key_Escape);
    QCOMPARE(document->selection()->items(), QList<QObject *>{component("BoardImage1")});
    click(overlay(), centreOn("HeaderHighlight3"));
    // Delete removes the selection in one step, and undo brings it back under the same name.
    QTest::keyClick(overlay(), Qt::Key_Delete);
    QVERIFY(!component("HeaderHighlight3"));
    QCOMPARE(document->undoStack()->count(), 1);
    document->undoStack()->undo();
    QVERIFY(component("HeaderHighlight3"));
}

void TstDesignerWindow::handleGeometry_data()
{
    QTest::addColumn<int>("edges");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");
    using namespace grabhandles;
    // Starting from (10, 20, 30, 40): the right edge +5 gives width 35. Top-left moved by (-3, 4)
    // gives x 7, width 33, y 24, height 36. The bottom moved up 100 stops at height 1. The left
    // moved right 100 stops at x 39, the right edge, with width 1. No edge leaves the rectangle as
    // it is.
    const QRect start(10, 20, 30, 40);
    QTest::newRow("right") << int(RightEdge) << QPoint(5, 9) << QRect(10, 20, 35, 40);
    QTest::newRow("top-left") << int(LeftEdge | TopEdge) << QPoint(-3, 4) << QRect(7, 24, 33, 36);
    QTest::newRow("bottom past the top") << int(BottomEdge) << QPoint(0, -100) << QRect(10, 20, 30, 1);
    QTest::newRow("left past the right") << int(LeftEdge) << QPoint(100, 0) << QRect(39, 20, 1, 40);
    QTest::newRow("no edge") << int(NoEdge) << QPoint(5, 5) << start;
}

void TstDesignerWindow::handleGeometry()
{
    QFETCH(int, edges);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);
    const QRect start(10, 20, 30, 40);
    // The same start as the data rows, which the expected rectangles are computed from.
    QCOMPARE(grabhandles::resized(start, grabhandles::Edges(edges), delta), expected);
    // Each handle is found where it is drawn, and nothing is found inside the control.
    for (const grabhandles::Handle &handle : grabhandles::handles(start))
        QCOMPARE(grabhandles::handleAt(start, handle.square.center()), handle.edges);
    // The centre of the control is not a handle.
    QCOMPARE(grabhandles::handleAt(start, start.center()), grabhandles::Edges(grabhandles::NoEdge));
}

void TstDesignerWindow::treeGroupsLinkedHighlightsAndSharesTheSelection()
{
    ComponentTree *tree = m_window->componentTree();
    QTreeWidgetItem *board = tree->itemFor(component("BoardImage1"));
    QVERIFY(board);
    // The board's only child item is the group item; its highlights hang under that group.
    QCOMPARE(board->childCount(), 1);
    QTreeWidgetItem *group = board->child(0);
    // A group item reads as the quoted title, the highlight kind and the member count in brackets.
    QCOMPARE(group->text(0), QStringLiteral("\"&DIO Headers\" htOptions (3)"));
    QCOMPARE(group->child(1)->text(0), QStringLiteral("HeaderHighlight2: TBoardHighlight"));
    // The hidden info panel is still listed, marked as hidden.
    QVERIFY(tree->itemFor(component("infoPanel"))->text(0).endsWith(QStringLiteral("(hidden)")));
    QVERIFY(tree->itemFor(component("Exit2")));
    QVERIFY(tree->itemFor(component("SetSup")));

    // The group selects its members; the board shows them.
    tree->setCurrentItem(group);
    QCOMPARE(m_window->document()->selection()->items().size(), 3);
    // The board's selection shows in the tree.
    click(overlay(), centreOn("HeaderHighlight2"));
    QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem *>{group->child(1)});

    // Read by a screen reader as it reads any tree.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(tree);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Components"));
    bool found = false;
    for (int i = 0; i < accessible->childCount() && !found; ++i)
        found = accessible->child(i) && accessible->child(i)->text(QAccessible::Name) == QStringLiteral("HeaderHighlight2: TBoardHighlight");
    QVERIFY(found);
}

void TstDesignerWindow::formReadsAsAListOfSelectableControls()
{
    // The desk holds only the glass: the form's own controls, pictures while designed, are not
    // there to press.
    QAccessibleInterface *surface = QAccessible::queryAccessibleInterface(m_window->surface());
    // The surface exposes a single accessible child, the glass, which reads as a list.
    QCOMPARE(surface->childCount(), 1);
    QAccessibleInterface *glass = surface->child(0);
    QCOMPARE(glass->role(), QAccessible::List);
    QCOMPARE(glass->text(QAccessible::Name), QStringLiteral("Form MainForm"));
    QStringList names;
    QAccessibleInterface *header2 = nullptr;
    QAccessibleInterface *header3 = nullptr;
    // Each item's index from indexOfChild must match the position it was fetched from.
    for (int i = 0; i < glass->childCount(); ++i) {
        QAccessibleInterface *item = glass->child(i);
        QCOMPARE(glass->indexOfChild(item), i);
        names.append(item->text(QAccessible::Name));
        if (names.last().startsWith(QStringLiteral("HeaderHighlight2")))
            header2 = item;
        if (names.last().startsWith(QStringLiteral("HeaderHighlight3")))
            header3 = item;
    }
    // Exactly these four, in this order; the hidden info panel is not among them.
    QCOMPARE(names, QStringList({"BoardImage1: TBoardImage", "HeaderHighlight1: TBoardHighlight",
                                 "HeaderHighlight2: TBoardHighlight", "HeaderHighlight3: TBoardHighlight"}));
    QCOMPARE(header2->role(), QAccessible::ListItem);
    // The description gives the control's Left, Top, Width and Height.
    QCOMPARE(header2->text(QAccessible::Description), QStringLiteral("Left 416, Top 72, Width 33, Height 225"));
    auto *control = component<QWidget>("HeaderHighlight2");
    // The item's rectangle is the control's own rectangle in global coordinates.
    QCOMPARE(header2->rect(), QRect(control->mapToGlobal(QPoint()), control->size()));
    QVERIFY(header2->state().selectable && !header2->state().selected);

    QAccessibleActionInterface *actions = header2->actionInterface();
    QVERIFY(actions);
    // The press action selects only this item; the toggle action then adds another.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_window->document()->selection()->items(), QList<QObject *>{control});
    QVERIFY(header2->state().selected);
    header3->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(m_window->document()->selection()->items().size(), 2);
    // Hit-testing at an item's centre returns that same item.
    QCOMPARE(glass->childAt(header3->rect().center().x(), header3->rect().center().y()), header3);
}

void TstDesignerWindow::propertyEditorListsEveryStoredPropertyAndShowsTheValueAsItEndedUp()
{
    PropertyModel *model = m_window->propertyEditor()->propertyModel();
    // The model follows the selection, so the editor now shows infoPanel.
    m_window->document()->selection()->set({component("infoPanel")});
    QCOMPARE(model->component(), component("infoPanel"));
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->index(row, 0).data().toString());
    for (const char *name : {"Name", "Left", "Lines", "MemoHeight", "FinalAnchors", "OnActivate", "BevelOuter", "Color"})
        QVERIFY2(names.contains(QLatin1String(name)), name);
    // Anchors is left out of the list, while FinalAnchors is shown.
    QVERIFY(!names.contains(QStringLiteral("Anchors")));
    QCOMPARE(model->valueText(model->rowOf(QStringLiteral("BevelOuter"))), QStringLiteral("bvNone"));
    QCOMPARE(model->valueText(model->rowOf(QStringLiteral("FinalAnchors"))), QStringLiteral("[akLeft, akTop]"));
    QCOMPARE(model->valueText(model->rowOf(QStringLiteral("Visible"))), QStringLiteral("False"));

    // A bevel of width 0 is refused by the panel, which keeps 1: the editor shows 1, and no
    // step was made as nothing changed.
    const int bevelWidth = model->rowOf(QStringLiteral("BevelWidth"));
    // setData reports success even when the panel keeps its own value.
    QVERIFY(model->setData(model->index(bevelWidth, 1), 0, Qt::EditRole));
    QCoreApplication::processEvents();
    QCOMPARE(model->valueText(bevelWidth), QStringLiteral("1"));
    QCOMPARE(m_window->document()->undoStack()->count(), 0);
    const int memoHeight = model->rowOf(QStringLiteral("MemoHeight"));
    // A value the panel accepts becomes one step and is written into the layout text.
    QVERIFY(model->setData(model->index(memoHeight, 1), 70, Qt::EditRole));
    QCoreApplication::processEvents();
    QCOMPARE(model->valueText(memoHeight), QStringLiteral("70"));
    QCOMPARE(m_window->document()->undoStack()->count(), 1);
    QVERIFY(m_window->document()->layoutText().contains("\"MemoHeight\": 70"));

    // A highlight's kind: the board shows its new colour at the next paint.
    auto *header1 = component<TBoardHighlight>("HeaderHighlight1");
    m_window->document()->selection()->set({header1});
    const int kind = model->rowOf(QStringLiteral("HighlightType"));
    QCOMPARE(model->valueText(kind), QStringLiteral("htOptions"));
    // The value is passed as the enum type, and the row then reads it back by name.
    QVERIFY(model->setData(model->index(kind, 1), QVariant::fromValue(htCalibration), Qt::EditRole));
    QCoreApplication::processEvents();
    QCOMPARE(model->valueText(kind), QStringLiteral("htCalibration"));
    // A repaint renders the look now, so the idle bitmap's centre shows the calibration shading.
    header1->repaint();
    const QRgb centre = header1->idleBitmap().pixel(header1->width() / 2, header1->height() / 2);
    QVERIFY2(qRed(centre) > qBlue(centre), "the look is shaded red");
    // Renaming from the editor's first row.
    QVERIFY(model->setData(model->index(0, 1), QStringLiteral("Header9"), Qt::EditRole));
    QCoreApplication::processEvents();
    // Renaming from the first row reaches the tree, whose item now starts with the new name.
    QCOMPARE(header1->objectName(), QStringLiteral("Header9"));
    QVERIFY(m_window->componentTree()->itemFor(header1)->text(0).startsWith(QStringLiteral("Header9")));

    // The editor reads out as rows of name and value.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(m_window->propertyEditor());
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Properties"));
    QVERIFY(accessible->tableInterface());
    // A value cell reads as "name: value".
    QCOMPARE(accessible->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("Name: Header9"));
}

void TstDesignerWindow::unreadableLayoutLeavesTheOpenOne()
{
    DesignDocument *open = m_window->document();
    const QString broken = m_files.path(QStringLiteral("settings/broken.json"));
    // A form whose properties hold Shape: 1, which opening refuses.
    LayoutCopies::write(broken, R"({"class": "TMainForm", "name": "MainForm", "properties": {"Shape": 1}})");
    ScriptedMessageBoxes boxes;
    // The failure is reported in one box that names the file, the component and the property.
    QVERIFY(!m_window->openLayout(broken));
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(boxes.shown().first().text.contains(broken));
    QVERIFY(boxes.shown().first().text.contains(QStringLiteral("MainForm")));
    QVERIFY(boxes.shown().first().text.contains(QStringLiteral("Shape")));
    // The open document and the head of the recent-files list are left as they were.
    QCOMPARE(m_window->document(), open);
    QCOMPARE(RecentFiles::list().first(), open->filePath());
}

void TstDesignerWindow::unsavedChangesAreMarkedAndAskedAbout()
{
    DesignDocument *document = m_window->document();
    // The [*] in the title is Qt's placeholder for the modified mark, which appears once an edit
    // is made.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("mainform.json[*] - Setup Designer"));
    QVERIFY(!m_window->isWindowModified());
    m_window->addHighlight(htSettings);
    QVERIFY(m_window->isWindowModified());
    {
        // Cancel on the save question stops the open and keeps the current document.
        ScriptedMessageBoxes boxes({tk::IDCANCEL});
        QVERIFY(!m_window->openLayout(m_files.analogLayout()));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().text, QStringLiteral("Save the changes to mainform.json, the layout of TMainForm?"));
        QCOMPARE(m_window->document(), document);
    }
    {
        // In the program's own project the question names the program.
        const QString project = QFileInfo(m_files.settingsLayout()).dir().filePath(QStringLiteral("CMakeLists.txt"));
        LayoutCopies::write(project, "settings_add_card_program(Settings\n  PROGRAM settingsProgram)\n");
        ScriptedMessageBoxes boxes({tk::IDCANCEL});
        QVERIFY(!m_window->openLayout(m_files.analogLayout()));
        QFile::remove(project);
        QCOMPARE(boxes.shown().value(0).text,
                 QStringLiteral("Save the changes to mainform.json, the layout of the program Settings (TMainForm)?"));
    }
    {
        ScriptedMessageBoxes boxes({tk::IDCANCEL});
        // Cancel refuses the close, and the window stays visible.
        QVERIFY(!m_window->close());
        QVERIFY(m_window->isVisible());
    }
    const QByteArray before = LayoutCopies::read(m_files.settingsLayout());
    {
        // No discards the edit: the settings file is unchanged and the other layout opens.
        ScriptedMessageBoxes boxes({tk::IDNO});
        QVERIFY(m_window->openLayout(m_files.analogLayout()));
        QCOMPARE(LayoutCopies::read(m_files.settingsLayout()), before);
    }
    QCOMPARE(m_window->windowTitle(), QStringLiteral("analogform.json[*] - Setup Designer"));
    m_window->addHighlight(htOptions);
    {
        // Yes saves before closing, so the analog file now holds the added highlight.
        ScriptedMessageBoxes boxes({tk::IDYES});
        QVERIFY(m_window->closeLayout());
        QVERIFY(LayoutCopies::read(m_files.analogLayout()).contains("BoardHighlight1"));
    }
    QVERIFY(!m_window->document());
    // The recent list puts the most recently opened file first.
    QCOMPARE(RecentFiles::list().mid(0, 2), QStringList({QFileInfo(m_files.analogLayout()).absoluteFilePath(),
                                                         QFileInfo(m_files.settingsLayout()).absoluteFilePath()}));
}

void TstDesignerWindow::newCardProgramRunsTheTemplateWithItsArgumentsAsTheyAre()
{
    // A template that only notes what it was given and makes a layout and a CMakeLists.txt in
    // the folder it is given, or fails when asked to.
    QTemporaryDir scratch;
    // The script exits 1 with "no room" when the name is Failing. Otherwise it records its
    // arguments one per line beside itself, copies the photo, and writes a CMakeLists.txt and a
    // layout into the folder. The layout is the settings layout with its class and picture
    // renamed; the script then prints what it made and how to build it.
    const QString script = scratch.filePath(QStringLiteral("new-card-program.sh"));
    LayoutCopies::write(script, QByteArray(R"sh(set -eu
[ "$1" = Failing ] && { echo "no room"; exit 1; }
printf '%s\n' "$@" > "$(dirname "$0")/arguments"
lower=$(printf '%s' "$1" | tr 'A-Z' 'a-z')
mkdir -p "$3"
cp -- "$2" "$3/$lower.jpg"
echo "settings_add_card_program($1 PROGRAM x)" > "$3/CMakeLists.txt"
sed -e "s/\"TMainForm\"/\"T$1Form\"/" -e "s/card.jpg/$lower.jpg/" -- ")sh")
                                + m_files.settingsLayout().toUtf8() + R"sh(" > "$3/${lower}form.json"
echo "made $3"
echo "build it:  cmake -S $3 -B $3/build && cmake --build $3/build"
)sh");
    m_window->cardProgramMaker()->setScript(script);
    // A photograph whose name a shell would take for commands.
    const QString odd = scratch.filePath(QStringLiteral("photos/it's $(touch pwned); `touch pwned2` *.jpg"));
    QDir().mkpath(QFileInfo(odd).absolutePath());
    QVERIFY(QFile::copy(m_files.path(QStringLiteral("settings/card.jpg")), odd));
    const QString folder = scratch.filePath(QStringLiteral("cards/mycardsettings"));

    {
        ScriptedMessageBoxes boxes;
        // A name with a space is refused with a box before the script runs, so no arguments file
        // is written.
        m_window->makeCardProgram(folder, QStringLiteral("my card"), odd);
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.shown().first().text.contains(QStringLiteral("letters and digits")));
        QVERIFY(!QFileInfo::exists(scratch.filePath(QStringLiteral("arguments"))));
    }
    // A failed make says why and leaves no "Making ..." behind.
    QSignalSpy made(m_window->cardProgramMaker(), &CardProgramMaker::finished);
    {
        ScriptedMessageBoxes boxes;
        m_window->makeCardProgram(scratch.filePath(QStringLiteral("cards/failing")), QStringLiteral("Failing"), odd);
        // Waits up to 30 seconds for the script, which runs asynchronously.
        QTRY_COMPARE_WITH_TIMEOUT(made.size(), 1, 30000);
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.shown().first().text.contains(QStringLiteral("no room")));
        QVERIFY(!m_window->statusBar()->currentMessage().contains(QStringLiteral("Making")));
    }
    // The stack is marked clean, so opening the new layout asks no save question.
    m_window->document()->undoStack()->setClean();
    m_window->makeCardProgram(folder, QStringLiteral("MyCardSettings"), odd);
    QTRY_COMPARE_WITH_TIMEOUT(made.size(), 2, 30000);
    // The first argument of finished is true on success.
    QCOMPARE(made.last().at(0).toBool(), true);
    // The script received exactly name, photo and folder, each whole, in that order.
    QCOMPARE(QString::fromUtf8(LayoutCopies::read(scratch.filePath(QStringLiteral("arguments")))),
             QStringLiteral("MyCardSettings\n") + odd + QLatin1Char('\n') + folder + QLatin1Char('\n'));
    QVERIFY(!QFileInfo::exists(scratch.filePath(QStringLiteral("pwned"))));
    QVERIFY(!QFileInfo::exists(scratch.filePath(QStringLiteral("photos/pwned2"))));
    // Its layout is open, its form class one the designer does not know.
    QVERIFY(m_window->document());
    // The new program's layout is opened: its class is renamed, and it is one the designer has no
    // class of its own for.
    QCOMPARE(m_window->document()->filePath(), QDir(folder).filePath(QStringLiteral("mycardsettingsform.json")));
    QCOMPARE(m_window->document()->layoutClass(), QStringLiteral("TMyCardSettingsForm"));
    QVERIFY(m_window->document()->layoutText().startsWith("{\n  \"class\": \"TMyCardSettingsForm\""));
    // What was made and the commands stay on screen until closed; the status bar no longer says
    // it is making the program.
    QVERIFY(!m_window->statusBar()->currentMessage().contains(QStringLiteral("Making")));
    QMessageBox *report = m_window->cardProgramReport();
    QVERIFY(report);
    // The report appears asynchronously, so it is waited for.
    QTRY_VERIFY(report->isVisible());
    QVERIFY(report->informativeText().contains(QStringLiteral("made ") + folder));
    QVERIFY(report->informativeText().contains(QStringLiteral("cmake --build ") + folder + QStringLiteral("/build")));
    // The report is non-modal, and closing it clears the window's pointer to it.
    QVERIFY(!report->isModal());
    report->close();
    QTRY_VERIFY(!m_window->cardProgramReport());
}

// Form > Run starts the program's own build, found beside the layout's project, with the edited
// layout; a program that fails says what it said.
void TstDesignerWindow::runStartsTheProgramBuiltBesideTheLayout()
{
    // A temporary project: a copy of the layout and its picture, a CMakeLists.txt naming MyCard,
    // and an executable at build/MyCard.
    QTemporaryDir project;
    const QString layout = project.filePath(QStringLiteral("mycardform.json"));
    QVERIFY(QFile::copy(m_files.settingsLayout(), layout));
    QVERIFY(QFile::copy(m_files.path(QStringLiteral("settings/card.jpg")), project.filePath(QStringLiteral("card.jpg"))));
    LayoutCopies::write(project.filePath(QStringLiteral("CMakeLists.txt")),
                        "find_package(SettingsKit 1.0 REQUIRED)\nsettings_add_card_program(MyCard\n  PROGRAM myCardProgram)\n");
    QVERIFY(QDir(project.path()).mkpath(QStringLiteral("build")));
    const QString program = project.filePath(QStringLiteral("build/MyCard"));
    // The program notes its arguments and the layout it was given, and fails when the layout's
    // caption asks it to.
    LayoutCopies::write(program, QByteArray(R"(#!/bin/sh
printf '%s\n' "$@" > ")") + project.filePath(QStringLiteral("arguments")).toUtf8() + R"("
cp -- "$2" ")" + project.filePath(QStringLiteral("given.json")).toUtf8() + R"("
if grep -q '"Caption": "Fail"' "$2"; then echo "the card said no" >&2; exit 3; fi
while [ -e ")" + project.filePath(QStringLiteral("hold")).toUtf8() + R"(" ]; do sleep 0.05; done
)");
    // The script must be executable for the runner to start it.
    QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner));
    QVERIFY(m_window->openLayout(layout));
    // The runner's program for this layout resolves to the script just written.
    QCOMPARE(ProgramExecutable::forLayout(layout), program);

    QObject *form = m_window->document()->form();
    // The edit is not saved, so the run must use the document's current text.
    m_window->document()->setProperty(form, "Caption", QStringLiteral("Edited"));
    QSignalSpy ended(m_window->runner(), &FormRunner::finished);
    m_window->runForm();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 30000);
    QVERIFY(!m_window->runner()->running());
    const QStringList arguments = QString::fromUtf8(LayoutCopies::read(project.filePath(QStringLiteral("arguments")))).split('\n');
    // The first argument is --layout; given.json, copied from the second argument, holds the
    // unsaved caption.
    QCOMPARE(arguments.value(0), QStringLiteral("--layout"));
    QVERIFY(LayoutCopies::read(project.filePath(QStringLiteral("given.json"))).contains("\"Caption\": \"Edited\""));

    // While the program runs, Form > Run starts no second one and says it runs already.
    const QString hold = project.filePath(QStringLiteral("hold"));
    // While the hold file exists the script waits, which keeps the program running.
    LayoutCopies::write(hold, QByteArray());
    m_window->runForm();
    QVERIFY(m_window->runner()->program());
    QVERIFY(m_window->statusBar()->currentMessage().startsWith(QStringLiteral("Running ")));
    // A second run while one runs starts nothing and says so in the status bar.
    m_window->runForm();
    QCOMPARE(m_window->statusBar()->currentMessage(),
             QStringLiteral("%1 is already running: close it to run it with the edited layout.").arg(program));
    // Removing the hold file lets the program end, which is the second finished signal.
    QVERIFY(QFile::remove(hold));
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 30000);

    // With the caption Fail the script exits 3, and what it wrote to standard error is shown in
    // one box.
    m_window->document()->setProperty(form, "Caption", QStringLiteral("Fail"));
    ScriptedMessageBoxes boxes;
    m_window->runForm();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 3, 30000);
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(boxes.shown().first().text.contains(QStringLiteral("the card said no")));

    // A handler the designer's TMainForm lacks may be in a program built since: asked first.
    QObject *exit = component("Exit2");
    m_window->document()->setProperty(exit, "OnClick", tk::EventTypes::find(exit->property("OnClick").metaType())->named("NewClick"));
    // No to the question about an unknown handler leaves no program started.
    ScriptedMessageBoxes asked({tk::IDNO});
    m_window->runForm();
    QCOMPARE(asked.shown().size(), 1);
    QVERIFY(asked.shown().first().text.contains(QStringLiteral("Exit2.OnClick: NewClick")));
    QVERIFY(!m_window->runner()->program());
}

// Before the form runs, a box that stays says which handlers it lacks: for a form class built
// into the designer (Settings' own) the run is refused and the box names the handler and why;
// for one that runs as the kit's form, the user chooses whether to run it all the same.
void TstDesignerWindow::runTellsOfHandlersTheFormLacksBeforeItRuns()
{
    DesignDocument *document = m_window->document();
    QObject *exit = component("Exit2");
    const tk::EventTypes::Kind *kind = tk::EventTypes::find(exit->property("OnClick").metaType());
    // A handler name that TMainForm does not have.
    document->setProperty(exit, "OnClick", kind->named("NoSuchClick"));
    {
        // Only OK is offered; the box explains why and the run does not start.
        ScriptedMessageBoxes boxes({tk::IDOK});
        m_window->runForm();
        QCOMPARE(boxes.shown().size(), 1);
        const QString text = boxes.shown().first().text;
        QVERIFY2(text.contains(QStringLiteral("TMainForm has no handler NoSuchClick, which Exit2's OnClick names")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Exit2.OnClick: NoSuchClick")), qPrintable(text));
        QVERIFY(!m_window->runner()->running());
    }

    // A layout of a class the designer does not know runs as the kit's form, which has none of
    // the program's handlers: the user is asked first.
    const QString path = m_files.path(QStringLiteral("strange.json"));
    // A layout of an unknown class, with one handler on the form and one on a button.
    LayoutCopies::write(path, QByteArray(R"({"class": "TStrangeForm", "name": "StrangeForm",
  "properties": {"Caption": "Strange", "OnActivate": "StrangeActivate"},
  "children": [{"class": "TButton", "name": "Go", "properties": {"Caption": "Go", "OnClick": "GoClick"}}]})"));
    // Marked clean, so opening the strange layout asks nothing.
    document->undoStack()->setClean();
    QVERIFY(m_window->openLayout(path));
    {
        // Both unbound handlers are listed one per line; No keeps the form from running.
        ScriptedMessageBoxes boxes({tk::IDNO});
        m_window->runForm();
        QCOMPARE(boxes.shown().size(), 1);
        const QString text = boxes.shown().first().text;
        QVERIFY2(text.contains(QStringLiteral("StrangeForm.OnActivate: StrangeActivate\nGo.OnClick: GoClick")), qPrintable(text));
        QVERIFY(!m_window->runner()->running());
    }
    // Yes runs the form anyway, and the runner reports the two unbound handlers. The form is then
    // closed and waited for, so nothing outlives the test.
    ScriptedMessageBoxes boxes({tk::IDYES});
    m_window->runForm();
    QCOMPARE(boxes.shown().size(), 1);
    QTRY_VERIFY(m_window->runner()->running());
    QCOMPARE(m_window->runner()->unbound().size(), 2);
    m_window->runner()->running()->close();
    QTRY_VERIFY(!m_window->runner()->running());
}

// Every kind of highlight the kit has can be added from the Component menu, and its command adds
// that kind. Each command has a letter of its own, so that its key chooses it at once.
void TstDesignerWindow::componentMenuAddsAHighlightOfEveryKind()
{
    QMenu *componentMenu = nullptr;
    // The Component menu is found by its text, ampersand included.
    for (QAction *action : m_window->menuBar()->actions()) {
        if (action->text() == QLatin1String("&Component"))
            componentMenu = action->menu();
    }
    QVERIFY(componentMenu);
    // Counts highlights of the given kind anywhere on the form.
    const auto countOf = [this](THighlightType type) {
        int count = 0;
        for (const TBoardHighlight *h : m_window->document()->form()->findChildren<TBoardHighlight *>())
            count += h->highlightType() == type;
        return count;
    };
    for (const HighlightKind &kind : highlightKinds()) {
        // Each kind's command is found by caption, must be enabled, and adds exactly one highlight
        // of that kind.
        const QString caption = QStringLiteral("Add %1 Highlight").arg(QString::fromUtf8(kind.menuCaption));
        QAction *command = nullptr;
        for (QAction *action : componentMenu->actions()) {
            if (action->text() == caption)
                command = action;
        }
        QVERIFY2(command, qPrintable(caption));
        QVERIFY(command->isEnabled());
        const int before = countOf(kind.type);
        command->trigger();
        QVERIFY2(countOf(kind.type) == before + 1, qPrintable(caption));
    }
    QMap<QChar, QString> letters;
    for (const QAction *action : componentMenu->actions()) {
        // The access letter is the character after the first ampersand, lowercased. Separators and
        // texts without one, or ending in one, are skipped.
        const qsizetype mark = action->text().indexOf(QLatin1Char('&'));
        if (action->isSeparator() || mark < 0 || mark + 1 >= action->text().size())
            continue;
        const QChar letter = action->text().at(mark + 1).toLower();
        // A letter seen twice fails the test and names both commands.
        QVERIFY2(!letters.contains(letter),
                 qPrintable(QStringLiteral("%1 and %2 share their letter").arg(letters.value(letter), action->text())));
        letters.insert(letter, action->text());
    }
}

void TstDesignerWindow::treeFollowsUndoAndMarksSharedPanels()
{
    DesignDocument *document = m_window->document();
    ComponentTree *tree = m_window->componentTree();
    auto *header3 = component<TBoardHighlight>("HeaderHighlight3");
    const auto groupOf = [tree](QObject *member) { return tree->itemFor(member)->parent(); };
    // The new title puts HeaderHighlight3 in a group of its own, of one member. It still uses
    // infoPanel, which the old group uses too, so the group text says it shares that panel.
    document->setProperty(header3, "Title", QStringLiteral("&Jumpers"));
    QCOMPARE(groupOf(header3)->text(0), QStringLiteral("\"&Jumpers\" htOptions (1) (shares infoPanel)"));
    // Both groups show one panel: each is marked.
    QVERIFY(tree->sharesPanel(groupOf(header3)));
    QVERIFY(tree->sharesPanel(groupOf(component("HeaderHighlight1"))));
    // Undo puts it back in the three-member group, and the mark goes.
    document->undoStack()->undo();
    QCOMPARE(groupOf(header3)->text(0), QStringLiteral("\"&DIO Headers\" htOptions (3)"));
    QVERIFY(!tree->sharesPanel(groupOf(header3)));
    document->undoStack()->redo();
    QVERIFY(tree->sharesPanel(groupOf(header3)));

    // The fix: a panel of its own with the same text, in one step.
    const int steps = document->undoStack()->count();
    // Giving the highlight its own panel is one step; the new panel copies infoPanel's lines, and
    // the mark goes.
    document->giveOwnPanel({header3});
    QCOMPARE(document->undoStack()->count(), steps + 1);
    QVERIFY(header3->radioPanel() != component("infoPanel"));
    QCOMPARE(header3->radioPanel()->lines(), component<TRadioPanel>("infoPanel")->lines());
    QVERIFY(!tree->sharesPanel(groupOf(header3)));
    document->undoStack()->undo();
    QCOMPARE(header3->radioPanel(), component("infoPanel"));
    QVERIFY(tree->sharesPanel(groupOf(header3)));
    // Clearing the reference leaves no panel at all, so nothing is shared.
    document->clearPanel({header3});
    QVERIFY(!header3->radioPanel());
    QVERIFY(!tree->sharesPanel(groupOf(header3)));

    // Saved so and opened again: no box of the components' own, the panel kept where the file
    // has it, and the group marked with the mend offered.
    document->undoStack()->undo();
    const QString path = m_files.path(QStringLiteral("shared.json"));
    QVERIFY(m_window->saveAs(path));
    ScriptedMessageBoxes boxes;
    QVERIFY(m_window->openLayout(path));
    // Opening that file shows no box, keeps the shared panel and marks the group.
    QCOMPARE(boxes.shown().size(), 0);
    auto *reopened = component<TBoardHighlight>("HeaderHighlight3");
    QCOMPARE(reopened->radioPanel(), component("infoPanel"));
    QVERIFY(m_window->componentTree()->sharesPanel(m_window->componentTree()->itemFor(reopened)->parent()));
    // The reopened document writes back the same text as the file it was read from.
    QCOMPARE(m_window->document()->layoutText(), LayoutCopies::read(path));
}

void TstDesignerWindow::heldKeyIsOneStepWhateverItsRepeatsSay()
{
    DesignDocument *document = m_window->document();
    auto *header3 = component<QWidget>("HeaderHighlight3");
    const QRect before = header3->geometry();
    click(overlay(), centreOn("HeaderHighlight3"));
    overlay()->setFocus();
    const auto press = [this](int code, ulong time) {
        // Under load the system may tell a repeat as a press and a release of their own.
        QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier);
        down.setTimestamp(time);
        QCoreApplication::sendEvent(overlay(), &down);
        QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier);
        up.setTimestamp(time + 1);
        QCoreApplication::sendEvent(overlay(), &up);
    };
    // Six presses 35 ms apart, from 10000 to 10175, move the control 6 pixels as one step.
    for (ulong time = 10000; time < 10000 + 6 * 35; time += 35)
        press(Qt::Key_Right, time);
    QCOMPARE(header3->geometry(), before.translated(6, 0));
    QCOMPARE(document->undoStack()->count(), 1);
    // Pressed again after a pause: a step of its own.
    press(Qt::Key_Right, 12000);
    QCOMPARE(document->undoStack()->count(), 2);
}

void TstDesignerWindow::ctrlArrowsSizeTheSelection()
{
    auto *header3 = component<QWidget>("HeaderHighlight3");
    const QRect before = header3->geometry();
    click(overlay(), centreOn("HeaderHighlight3"));
    overlay()->setFocus();
    // Ctrl with an arrow sizes instead of moving: Right widens by 1, and Ctrl+Shift+Up lowers the
    // height by 10. Each press is its own step, even without releases.
    key(overlay(), QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    key(overlay(), QEvent::KeyPress, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(header3->geometry(), QRect(before.topLeft(), before.size() + QSize(1, -10)));
    QCOMPARE(m_window->document()->undoStack()->count(), 2);
}

void TstDesignerWindow::zoomedDeskMovesByTheFormsPixels()
{
    DesignDocument *document = m_window->document();
    auto *header2 = component<QWidget>("HeaderHighlight2");
    const QRect before = header2->geometry();
    const QRect at100 = overlay()->rectOf(header2);
    // At zoom 3 every frame is scaled by 3 from the origin, and the surface is widened to hold the
    // whole form at that zoom.
    m_window->surface()->setZoom(3.0);
    QCOMPARE(overlay()->rectOf(header2), QRect(at100.topLeft() * 3, at100.size() * 3));
    QVERIFY(m_window->surface()->width() >= (document->form()->geometry().right() + 1) * 3);
    click(overlay(), centreOn("HeaderHighlight2"));
    QCOMPARE(document->selection()->items(), QList<QObject *>{header2});
    // A drag of (30, 15) screen pixels moves the control (10, 5) form pixels.
    drag(overlay(), centreOn("HeaderHighlight2"), centreOn("HeaderHighlight2") + QPoint(30, 15));
    QCOMPARE(header2->geometry(), before.translated(10, 5));
    QCOMPARE(document->undoStack()->count(), 1);
    // Ctrl and the wheel: a step a notch, along the card programs' steps.
    QWheelEvent wheel(QPointF(10, 10), overlay()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(overlay(), &wheel);
    QCOMPARE(m_window->surface()->zoom(), BoardZoom::stepDown(3.0));
}

void TstDesignerWindow::propertyEditorEditsTheSelectionAsOne()
{
    DesignDocument *document = m_window->document();
    PropertyModel *model = m_window->propertyEditor()->propertyModel();
    auto *header1 = component<TBoardHighlight>("HeaderHighlight1");
    auto *header2 = component<TBoardHighlight>("HeaderHighlight2");
    // With a mixed selection only the properties they share are listed, so Title is absent. The
    // name row reads "(2 components)" and cannot be edited.
    document->selection()->set({header1, component("infoPanel")});
    // What they share only: a panel has no title.
    QCOMPARE(model->rowOf(QStringLiteral("Title")), -1);
    QVERIFY(model->rowOf(QStringLiteral("Left")) > 0);
    QCOMPARE(model->valueText(0), QStringLiteral("(2 components)"));
    QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));

    document->selection()->set({header1, header2});
    const int left = model->rowOf(QStringLiteral("Left"));
    // Values that differ between the components are marked and shown in italics; a shared title is
    // not.
    QVERIFY(model->differs(left));
    QVERIFY(model->data(model->index(left, 1), Qt::FontRole).value<QFont>().italic());
    QVERIFY(!model->differs(model->rowOf(QStringLiteral("Title"))));
    // One edit sets both highlights in a single step, labelled with the count.
    QVERIFY(model->setData(model->index(model->rowOf(QStringLiteral("CreatePopup")), 1), false, Qt::EditRole));
    QCoreApplication::processEvents();
    QVERIFY(!header1->createPopup() && !header2->createPopup());
    QCOMPARE(document->undoStack()->count(), 1);
    QCOMPARE(document->undoStack()->undoText(), QStringLiteral("Set CreatePopup of 2 components"));
    document->undoStack()->undo();
    QVERIFY(header1->createPopup() && header2->createPopup());
}

void TstDesignerWindow::storedValuesAreBoldAndResetGivesTheDefault()
{
    DesignDocument *document = m_window->document();
    PropertyEditor *editor = m_window->propertyEditor();
    PropertyModel *model = editor->propertyModel();
    document->selection()->set({component("infoPanel")});
    const int lines = model->rowOf(QStringLiteral("Lines"));
    const int width = model->rowOf(QStringLiteral("BevelWidth"));
    // A value stored in the layout is bold; BevelWidth, not stored, is not.
    QVERIFY(model->data(model->index(lines, 1), Qt::FontRole).value<QFont>().bold());
    QVERIFY(!model->data(model->index(width, 1), Qt::FontRole).value<QFont>().bold());
    editor->setCurrentIndex(model->index(width, 1));
    // Reset is offered only for a stored value.
    QVERIFY(!editor->canResetCurrent());
    editor->setCurrentIndex(model->index(lines, 1));
    QVERIFY(editor->canResetCurrent());
    // After the reset, Lines shows "(none)", is no longer stored and is left out of the text. Undo
    // stores it again.
    editor->resetCurrent();
    QCOMPARE(model->valueText(lines), QStringLiteral("(none)"));
    QVERIFY(!model->isStored(lines));
    QVERIFY(!document->layoutText().contains("\"Lines\""));
    document->undoStack()->undo();
    QVERIFY(model->isStored(lines));
    const int bevel = model->rowOf(QStringLiteral("BevelOuter"));

    // The filter keeps the rows whose names hold its text.
    m_window->propertyFilter()->setText(QStringLiteral("bevel"));
    QVERIFY(!editor->isRowHidden(bevel));
    QVERIFY(!editor->isRowHidden(0));
    QVERIFY(editor->isRowHidden(lines));
    m_window->propertyFilter()->clear();
    QVERIFY(!editor->isRowHidden(model->rowOf(QStringLiteral("Lines"))));
}

void TstDesignerWindow::handlersAreChosenFromTheFormClass()
{
    DesignDocument *document = m_window->document();
    PropertyModel *model = m_window->propertyEditor()->propertyModel();
    // The handlers offered for the form's event come from the form's class.
    document->selection()->set({document->form()});
    const int activate = model->rowOf(QStringLiteral("OnActivate"));
    QVERIFY(model->handlersAt(activate).contains(QStringLiteral("FormActivate")));
    QVERIFY(model->handlerProblem(activate).isEmpty());
    const QVariant value = document->form()->property("OnActivate");
    // A name the class lacks is reported as a problem and shown in red.
    document->setProperty(document->form(), "OnActivate", tk::EventTypes::find(value.metaType())->named("NoSuchHandler"));
    QVERIFY(model->handlerProblem(activate).contains(QStringLiteral("NoSuchHandler")));
    QCOMPARE(model->data(model->index(activate, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

    // A form class the designer does not know: the kit's form's handlers are offered, as it runs
    // as that here, but no name is marked, as the program's own code may have it.
    document->undoStack()->setClean();
    const QString path = m_files.path(QStringLiteral("unknownclass.json"));
    LayoutCopies::write(path, R"({"class": "TOwnForm", "name": "OwnForm", "properties": {"OnActivate": "OwnActivate"}})");
    QVERIFY(m_window->openLayout(path));
    m_window->document()->selection()->set({m_window->document()->form()});
    const int own = model->rowOf(QStringLiteral("OnActivate"));
    // An unknown class gets the kit form's handlers to choose from. Its own handler name is not
    // flagged, since the program's code may define it.
    QVERIFY(model->handlersAt(own).contains(QStringLiteral("FormActivate")));
    QVERIFY(model->handlerProblem(own).isEmpty());
}

void TstDesignerWindow::clipboardCarriesComponentsToAnotherDesigner()
{
    // A second window on the analog layout; the clipboard is shared between the two.
    DesignerWindow other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QVERIFY(other.openLayout(m_files.analogLayout()));
    m_window->document()->selection()->set({component("HeaderHighlight2")});
    m_window->copy();
    other.paste();
    auto *pasted = other.document()->form()->findChild<TBoardHighlight *>(QStringLiteral("HeaderHighlight2"));
    QVERIFY(pasted);
    // The highlight keeps its name and lands on the other layout's BoardImage1, with the same
    // title and geometry.
    QCOMPARE(pasted->parent()->objectName(), QStringLiteral("BoardImage1"));
    QCOMPARE(pasted->title(), QStringLiteral("&DIO Headers"));
    QCOMPARE(pasted->geometry(), component<QWidget>("HeaderHighlight2")->geometry());
    // That layout has no infoPanel: the reference is let go.
    QVERIFY(!pasted->radioPanel());
    QCOMPARE(other.document()->selection()->items(), QList<QObject *>{pasted});
    // Marked clean, so the second window closes at scope end without asking.
    other.document()->undoStack()->setClean();

    // Pasted where it came from: a fresh name, one place on, in its group, with its panel.
    m_window->paste();
    // Pasted back where the name is taken, it gets HeaderHighlight4, lies 8 pixels down and right,
    // keeps infoPanel and joins its group, which now counts 4.
    auto *again = component<TBoardHighlight>("HeaderHighlight4");
    QVERIFY(again);
    QCOMPARE(again->geometry(), component<QWidget>("HeaderHighlight2")->geometry().translated(8, 8));
    QCOMPARE(again->radioPanel(), component("infoPanel"));
    QCOMPARE(m_window->componentTree()->itemFor(again)->parent()->text(0), QStringLiteral("\"&DIO Headers\" htOptions (4)"));
}

void TstDesignerWindow::ctrlDragCopiesTheSelection()
{
    DesignDocument *document = m_window->document();
    auto *header2 = component<QWidget>("HeaderHighlight2");
    const QRect before = header2->geometry();
    click(overlay(), centreOn("HeaderHighlight2"));
    // Ctrl at the start of a drag copies instead of moving: the original stays, and the copy,
    // named HeaderHighlight4, lands at the drop offset in one step.
    drag(overlay(), centreOn("HeaderHighlight2"), centreOn("HeaderHighlight2") + QPoint(-60, 20), Qt::ControlModifier);
    QCOMPARE(header2->geometry(), before);
    auto *copy = component<QWidget>("HeaderHighlight4");
    QVERIFY(copy);
    QCOMPARE(copy->geometry(), before.translated(-60, 20));
    QCOMPARE(document->undoStack()->count(), 1);
}

// A component that cannot be written (here one that lost its name) cannot be copied: each way
// of copying says why, and none takes anything away or adds anything.
void TstDesignerWindow::copyThatFailsSaysWhyAndLeavesTheForm()
{
    DesignDocument *document = m_window->document();
    auto *header2 = component<QWidget>("HeaderHighlight2");
    const QPoint centre = centreOn("HeaderHighlight2");
    click(overlay(), centre);
    QCOMPARE(document->selection()->items(), QList<QObject *>{header2});
    const int highlights = int(document->form()->findChildren<TBoardHighlight *>().size());
    // The clipboard takes ownership of the mime data. Its text is checked after each attempt to
    // show the clipboard is left alone.
    auto *clip = new QMimeData;
    clip->setText(QStringLiteral("before"));
    QApplication::clipboard()->setMimeData(clip);
    // An empty object name is what makes the component unwritable.
    header2->setObjectName(QString());
    const QList<std::pair<const char *, std::function<void()>>> ways{
        {"copy", [this] { QVERIFY(!m_window->copy()); }},
        {"cut", [this] { m_window->cut(); }},
        {"duplicate", [this] { m_window->duplicate(); }},
        {"ctrl+drag", [&] { drag(overlay(), centre, centre + QPoint(-60, 20), Qt::ControlModifier); }},
    };
    // Each way must show one error box mentioning the missing name, and must leave the parent, the
    // highlight count, the undo stack and the clipboard as they were.
    for (const auto &[way, act] : ways) {
        ScriptedMessageBoxes boxes;
        act();
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY2(boxes.shown().first().text.contains(QStringLiteral("without a name")), way);
        QVERIFY2(boxes.shown().first().flags & tk::MB_ICONERROR, way);
        QCOMPARE(header2->parent(), component("BoardImage1"));
        QCOMPARE(int(document->form()->findChildren<TBoardHighlight *>().size()), highlights);
        QCOMPARE(document->undoStack()->count(), 0);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    }
}

void TstDesignerWindow::newComponentsGoWhereNothingIs()
{
    QList<QWidget *> added;
    for (int i = 0; i < 3; ++i) {
        // Three info panels and a label are added with no position given. None may overlap the
        // board, infoPanel or each other.
        m_window->addInfoPanel({QStringLiteral("panel")});
        added.append(qobject_cast<QWidget *>(m_window->document()->selection()->primary()));
    }
    m_window->addFromPalette(QStringLiteral("TLabel"), -1);
    added.append(qobject_cast<QWidget *>(m_window->document()->selection()->primary()));
    QVERIFY(added.last()->inherits("TLabel"));
    const QList<QObject *> others{component("BoardImage1"), component("infoPanel")};
    for (QWidget *control : added) {
        for (QObject *other : others)
            QVERIFY2(!control->geometry().intersects(static_cast<QWidget *>(other)->geometry()), qPrintable(control->objectName()));
        for (QWidget *another : added)
            QVERIFY(another == control || !control->geometry().intersects(another->geometry()));
    }
    // Highlights from the menu keep off each other too.
    m_window->document()->selection()->set({component("BoardImage1")});
    m_window->addHighlight(htSettings);
    auto *first = qobject_cast<QWidget *>(m_window->document()->selection()->primary());
    m_window->addHighlight(htSettings);
    auto *second = qobject_cast<QWidget *>(m_window->document()->selection()->primary());
    QVERIFY(!first->geometry().intersects(second->geometry()));
}

void TstDesignerWindow::recentMenuFollowsTheFiles()
{
    // Clearing the stored list makes the new window's Recent menu hold only one disabled
    // placeholder.
    QSettings().remove(QStringLiteral("recentLayouts"));
    DesignerWindow fresh;
    QMenu *recent = fresh.recentMenu();
    QVERIFY(recent->isEnabled());
    QCOMPARE(recent->actions().size(), 1);
    QVERIFY(!recent->actions().first()->isEnabled());
    const QString gone = m_files.path(QStringLiteral("settings/gone.json"));
    LayoutCopies::write(gone, LayoutCopies::read(m_files.settingsLayout()));
    // Opening a file puts its absolute path on the menu's first entry.
    QVERIFY(fresh.openLayout(gone));
    QVERIFY(recent->actions().first()->text().endsWith(QFileInfo(gone).absoluteFilePath()));
    fresh.closeLayout();
    QFile::remove(gone);
    // Showing the menu drops files that no longer exist from the list.
    emit recent->aboutToShow();
    QVERIFY(!RecentFiles::list().contains(QFileInfo(gone).absoluteFilePath()));
}

void TstDesignerWindow::saveAsAsksBeforeStoringThePictureInside()
{
    const QString folder = m_files.path(QStringLiteral("other"));
    QDir().mkpath(folder);
    // Another card.jpg in the target folder, with different contents.
    LayoutCopies::write(QDir(folder).filePath(QStringLiteral("card.jpg")), "another picture");
    const QString target = QDir(folder).filePath(QStringLiteral("mainform.json"));
    {
        // No to the question about the picture means nothing is saved.
        ScriptedMessageBoxes boxes({tk::IDNO});
        QVERIFY(!m_window->saveAs(target));
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.shown().first().text.contains(QStringLiteral("card.jpg")));
        QVERIFY(!QFileInfo::exists(target));
    }
    // Yes saves the layout with the picture held inside it under "data".
    ScriptedMessageBoxes boxes({tk::IDYES});
    QVERIFY(m_window->saveAs(target));
    QVERIFY(LayoutCopies::read(target).contains("\"data\""));
}

void TstDesignerWindow::paletteBuildsAPanelOfControls()
{
    // An info panel with what AnalogSettings' calibration panel holds, and a plain panel with a
    // memo on it, made from the palette only: Enter on an entry puts a control onto the panel
    // selected or the panel of the control selected.
    ComponentPalette *palette = m_window->componentPalette();
    // Finds the palette entry whose tooltip is the class name, makes it current and presses
    // Return; it returns false when there is no such entry.
    const auto choose = [palette](const QString &className) {
        for (int row = 0; row < palette->count(); ++row) {
            if (palette->item(row)->toolTip() == className) {
                palette->setCurrentRow(row);
                QTest::keyClick(palette, Qt::Key_Return);
                return true;
            }
        }
        return false;
    };
    DesignDocument *document = m_window->document();
    QVERIFY(choose(QStringLiteral("TRadioPanel")));
    auto *panel = qobject_cast<TRadioPanel *>(document->selection()->primary());
    QVERIFY(panel);
    // The calibration panel's size, room for them all.
    document->setProperty(panel, "Width", 340);
    document->setProperty(panel, "Height", 322);
    const QStringList classes{"TLabel", "TComboBox", "TListBox", "TButton", "TPanel", "TMemo"};
    QStringList names;
    // Each new control becomes the selection, so the TMemo, chosen right after the plain TPanel,
    // goes onto that panel.
    for (const QString &className : classes) {
        QVERIFY2(choose(className), qPrintable(className));
        QObject *added = document->selection()->primary();
        QVERIFY(added && added->inherits(className.toLatin1()));
        names << added->objectName();
    }
    QCOMPARE(component(qPrintable(names.at(0)))->parent(), panel);
    // Seen and known on the form: a new label shows its name.
    QCOMPARE(component(qPrintable(names.at(0)))->property("Caption").toString(), names.at(0));
    QCOMPARE(component(qPrintable(names.at(3)))->parent(), panel);
    // The memo went onto the plain panel, selected when it was chosen.
    QCOMPARE(component(qPrintable(names.at(5)))->parent(), component(qPrintable(names.at(4))));
    // Side by side on the panel, none over another.
    const QList<QObject *> onPanel = formedits::layoutChildren(panel);
    // Five controls sit directly on the info panel; the memo is on the inner panel.
    QCOMPARE(onPanel.size(), 5);
    for (QObject *one : onPanel) {
        for (QObject *other : onPanel)
            QVERIFY(one == other || !static_cast<QWidget *>(one)->geometry().intersects(static_cast<QWidget *>(other)->geometry()));
    }
    document->setProperty(component(qPrintable(names.at(3))), "Caption", QStringLiteral("Start"));
    document->setProperty(component(qPrintable(names.at(5))), "Lines", QStringList{"one", "two"});

    // Saved and read back as the program reads it: the same controls on the same panels.
    const QString path = m_files.path(QStringLiteral("panelled.json"));
    QVERIFY(m_window->saveAs(path));
    const std::unique_ptr<DesignDocument> again = DesignDocument::open(path);
    auto *readPanel = again->form()->findChild<TRadioPanel *>(panel->objectName());
    QVERIFY(readPanel);
    QStringList readClasses;
    for (QObject *child : formedits::layoutChildren(readPanel))
        readClasses << QString::fromLatin1(child->metaObject()->className());
    QCOMPARE(readClasses, (QStringList{"TLabel", "TComboBox", "TListBox", "TButton", "TPanel"}));
    QObject *memo = again->form()->findChild<QObject *>(names.at(5));
    QCOMPARE(memo->parent()->objectName(), names.at(4));
    QCOMPARE(memo->property("Lines").toStringList(), (QStringList{"one", "two"}));
    QCOMPARE(again->form()->findChild<QObject *>(names.at(3))->property("Caption").toString(), QStringLiteral("Start"));
}

// Select All takes the controls beside the one selected (the board's highlights), else the
// form's; the property filter keeps to the properties it names as the selection changes.
void TstDesignerWindow::selectAllTakesTheSiblingsAndTheFilterStays()
{
    DesignSelection *selection = m_window->document()->selection();
    selection->set({component("HeaderHighlight2")});
    // With one highlight selected, Select All takes it and its sibling highlights on the board.
    m_window->selectAll();
    QCOMPARE(selection->items(), (QList<QObject *>{component("HeaderHighlight1"), component("HeaderHighlight2"),
                                                   component("HeaderHighlight3")}));
    selection->set({});
    // With nothing selected it takes the form's controls, here only the board.
    m_window->selectAll();
    QCOMPARE(selection->items(), QList<QObject *>{component("BoardImage1")});

    auto *filter = m_window->findChild<QLineEdit *>(QStringLiteral("PropertyFilter"));
    PropertyEditor *editor = m_window->propertyEditor();
    PropertyModel *model = editor->propertyModel();
    const auto shown = [editor, model] {
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (!editor->isRowHidden(row))
                names << model->index(row, 0).data().toString();
        }
        return names;
    };
    // The filter text is kept as the selection changes; for a highlight, "panel" leaves Name and
    // RadioPanel.
    filter->setText(QStringLiteral("panel"));
    selection->set({component("HeaderHighlight1")});
    QCOMPARE(shown(), (QStringList{"Name", "RadioPanel"}));
    selection->set({component("infoPanel")});
    QVERIFY(shown().contains(QStringLiteral("Name")));
    QVERIFY(!shown().contains(QStringLiteral("Lines")));
    // Clearing the filter shows every row again.
    filter->clear();
    QVERIFY(shown().contains(QStringLiteral("Lines")));
}

void TstDesignerWindow::speaksGermanWithEveryTextTranslated()
{
    // Every text of the designer has its German.
    QFile ts(QStringLiteral(SETTINGS_SOURCE_DIR "/data/translations/designer_de.ts"));
    QVERIFY(ts.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&ts);
    int messages = 0;
    while (!xml.atEnd()) {
        // Every translation element must carry no type attribute, have text, and there must be
        // more than 100 of them.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("translation"))
            continue;
        ++messages;
        QVERIFY2(xml.attributes().value(QLatin1String("type")).isEmpty(), "a translation is unfinished");
        QVERIFY(!xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().isEmpty());
    }
    QVERIFY(messages > 100);

    // And shows it, through the card programs' machinery.
    const QStringList installed = installProgramTranslations(QLocale(QLocale::German, QLocale::Germany));
    // On leaving, every translator is removed and deleted, so later tests run in English.
    const auto uninstall = qScopeGuard([] {
        for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    });
    QVERIFY2(installed.join(QLatin1Char(' ')).contains(QStringLiteral("designer_de")), qPrintable(installed.join(QLatin1Char(' '))));
    // Built after the translators are installed, so its menus and undo texts are German.
    DesignerWindow german;
    QStringList menus;
    for (QAction *action : german.menuBar()->actions())
        menus << action->text();
    QCOMPARE(menus.first(), QStringLiteral("&Datei"));
    QVERIFY(menus.contains(QStringLiteral("&Bearbeiten")));
    QVERIFY(german.openLayout(m_files.settingsLayout()));
    german.document()->remove({german.document()->form()->findChild<QObject *>(QStringLiteral("HeaderHighlight2"))});
    QCOMPARE(german.document()->undoStack()->undoText(), QStringLiteral("HeaderHighlight2 löschen"));
    // Marked clean, so the German window closes without asking.
    german.document()->undoStack()->setClean();
}

QTEST_MAIN(TstDesignerWindow)
// A form without a main menu gets one from the palette as its menu bar, in one step that undo
// and redo take back and bring again, byte for byte as saved; entries then go into it, and a
// second main menu is refused, the form unchanged.
void TstDesignerWindow::paletteGivesAFormOneMainMenu()
{
    // Builds a layout with no main menu. It drops the form's Menu property, every TMainMenu child,
    // and the Menu property of every remaining child. The loop runs backwards so removals do not
    // shift unvisited entries.
    QJsonObject layout = QJsonDocument::fromJson(LayoutCopies::read(m_files.settingsLayout())).object();
    QJsonObject properties = layout.value(QStringLiteral("properties")).toObject();
    properties.remove(QStringLiteral("Menu"));
    layout.insert(QStringLiteral("properties"), properties);
    QJsonArray children = layout.value(QStringLiteral("children")).toArray();
    for (qsizetype i = children.size(); i-- > 0;) {
        QJsonObject child = children.at(i).toObject();
        if (child.value(QStringLiteral("class")) == QStringLiteral("TMainMenu")) {
            children.removeAt(i);
            continue;
        }
        QJsonObject childProperties = child.value(QStringLiteral("properties")).toObject();
        childProperties.remove(QStringLiteral("Menu"));
        child.insert(QStringLiteral("properties"), childProperties);
        children.replace(i, child);
    }
    layout.insert(QStringLiteral("children"), children);
    const QString path = m_files.path(QStringLiteral("settings/nomenu.json"));
    LayoutCopies::write(path, QJsonDocument(layout).toJson());
    QVERIFY(m_window->openLayout(path));
    DesignDocument *document = m_window->document();
    // Saved first, so that the original is the document's own writing rather than QJsonDocument's.
    document->save();
    const QByteArray original = LayoutCopies::read(path);
    tk::LayoutMainWindow *form = document->form();
    QVERIFY(!form->mainMenu());

    m_window->addFromPalette(QStringLiteral("TMainMenu"), -1);
    auto *menu = qobject_cast<TMainMenu *>(document->selection()->primary());
    QVERIFY(menu);
    // The new menu is named MainMenu1 and becomes the form's menu bar in one step.
    QCOMPARE(menu->objectName(), QStringLiteral("MainMenu1"));
    QCOMPARE(form->mainMenu(), menu);
    QCOMPARE(form->layout()->menuBar(), menu);
    QCOMPARE(document->undoStack()->count(), 1);
    document->save();
    const QByteArray added = LayoutCopies::read(path);
    // The save writes both the form's Menu reference and the menu component.
    QVERIFY(added.contains("\"Menu\": \"MainMenu1\""));
    QVERIFY(added.contains("\"class\": \"TMainMenu\""));

    // Undo removes the menu bar, and the save matches the original exactly; redo brings back the
    // same menu object and the same text.
    document->undoStack()->undo();
    QVERIFY(!form->mainMenu());
    QVERIFY(!form->layout()->menuBar());
    document->save();
    QCOMPARE(LayoutCopies::read(path), original);
    document->undoStack()->redo();
    QCOMPARE(form->mainMenu(), menu);
    QCOMPARE(form->layout()->menuBar(), menu);
    document->save();
    QCOMPARE(LayoutCopies::read(path), added);

    {
        ScriptedMessageBoxes boxes;
        // A second main menu is refused with a box, and the form and stack are unchanged.
        m_window->addFromPalette(QStringLiteral("TMainMenu"), -1);
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.shown().first().text.contains(QStringLiteral("one menu bar")));
        QCOMPARE(document->undoStack()->count(), 1);
        QCOMPARE(form->findChildren<TMainMenu *>().size(), 1);
    }

    // With the menu selected, a new menu item goes into it as its only entry, in one more step.
    document->selection()->set({menu});
    m_window->addFromPalette(QStringLiteral("TMenuItem"), -1);
    QCOMPARE(menu->items(), QList<TMenuItem *>{qobject_cast<TMenuItem *>(document->selection()->primary())});
    QCOMPARE(document->undoStack()->count(), 2);

    // Read back, the form has the same menu bar and writes the same text.
    document->save();
    const QByteArray withEntry = LayoutCopies::read(path);
    // Reopened, the layout has the same menu bar and writes back the same text.
    QVERIFY(m_window->openLayout(path));
    QVERIFY(m_window->document()->form()->mainMenu());
    QCOMPARE(m_window->document()->form()->mainMenu()->objectName(), QStringLiteral("MainMenu1"));
    QCOMPARE(m_window->document()->layoutText(), withEntry);
}

#include "tst_designerwindow.moc"
