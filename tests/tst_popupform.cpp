/*
 * Drives the hover popup of board highlights through a test board form. The tests check when a
 * popup is made, shown, pinned, auto-closed and closed, and where it lands on the screen. Each
 * test builds a PopupBoard whose two highlights share one caption, one tag and one info panel. It
 * hovers them with the enter and leave helpers, then reads back the popup found through the owner
 * highlight. The FakePlatform member supplies the pointer position and screen size. initTestCase
 * runs first so the frame size is already known when later tests compare pixel sizes.
 */
#include "setupctrls/popupform.h"
#include "tests/testsupport/boardform.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/windowframe.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

namespace {

// Caption shared by both highlights and by the menu title that item() looks under; the popup's
// title shows it without the '&'.
const QString DIO = QStringLiteral("&DIO Headers");

// This program's case: two linked header highlights sharing the info panel laid out at
// (80, 184), 201 x 9, on a board laid out at (134, 74).
struct PopupBoard
{
    // Declared first because the member initializers below call into form, and members are built
    // in declaration order.
    BoardForm form;
    // Stays null when PopupBoard(false) builds a board without a panel.
    TRadioPanel *panel = nullptr;
    // The owner is the highlight whose popupForm() the tests read. The member has the same caption
    // and tag, so hovering either one works on the same popup.
    TBoardHighlight *owner = form.addHighlight(QStringLiteral("HeaderHighlight1"), DIO, htOptions, {10, 10, 25, 217});
    TBoardHighlight *member = form.addHighlight(QStringLiteral("HeaderHighlight2"), DIO, htOptions, {60, 10, 33, 225});

    explicit PopupBoard(bool withPanel = true)
    {
        if (withPanel) {
            panel = form.addPanel(QStringLiteral("infoPanel"), QRect(80, 184, 201, 9),
                                  {QStringLiteral("These three 50 pin headers are used to connect the boards inputs.")});
            // Both highlights link to the one panel, which the group's popup later takes in as its
            // child.
            owner->setRadioPanel(panel);
            member->setRadioPanel(panel);
        }
        form.paintBoard();
    }

    // Null until a hover creates the popup; control() and geometryOf() dereference it, so call
    // them only after enter().
    TPopupForm *popup() const { return owner->popupForm(); }
    // Controls are found by object name, so renaming one in the popup breaks these lookups.
    template<typename T> T *control(const char *name) const { return popup()->findChild<T *>(QLatin1String(name)); }
    QRect geometryOf(const char *name) const { return control<QWidget>(name)->geometry(); }
    // The "&Options" item under the DIO title; its check mark tracks whether the open popup is
    // pinned.
    TMenuItem *item() const { return form.titleItem(QStringLiteral("&Options"), DIO); }
};

} // namespace

class TestPopupForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stateTable_data();
    void stateTable();
    void thisProgramsPopup();
    void popupWithoutPanel();
    void textsFitWhereTheyAreLaidOut();
    void pinningFocusesTheActiveControl();
    void panelEventsBecomeActivationEvents();
    void keptOnTheScreen_data();
    void keptOnTheScreen();
    void windowOfTheSameNameKeepsPopupAway_data();
    void windowOfTheSameNameKeepsPopupAway();
    void hiddenPopupIsShownByItsOwner();
    void shownAgainKeepsSizeAndPlace();
    void resizingKeepsControlsAnchored();
    void everyCloseRunsTheCloseHandling_data();
    void everyCloseRunsTheCloseHandling();

private:
    // Sets the cursor position and screen size that the popup code reads; keptOnTheScreen puts the
    // 1024 x 768 screen back after changing it.
    FakePlatform m_platform;
};

void TestPopupForm::initTestCase()
{
    // As in the program after its first popup: the window system has told a popup's frame
    // (2 pixels all round on this platform), and every later popup is sized with it.
    PopupBoard b;
    enter(b.owner);
    // QTRY keeps polling because the frame is reported by the window system some time after the
    // popup is shown.
    QTRY_VERIFY(tk::frameMarginsOf(b.popup()) != QMargins());
    QCOMPARE(tk::frameMarginsOf(b.popup()), QMargins(2, 2, 2, 2));
}

void TestPopupForm::stateTable_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<bool>("autoClose");
    // Each row names the steps stateTable runs and the state expected after the last one; when
    // exists is false the other columns are not checked.
    const auto row = [](const char *name, const QStringList &steps, bool exists, bool visible, bool pinned,
                        bool autoClose) { QTest::newRow(name) << steps << exists << visible << pinned << autoClose; };
    row("none", {}, false, false, false, false);
    row("shown", {"enter"}, true, true, false, false);
    // Leaving the highlight with the pointer elsewhere hides the popup without pinning it.
    row("left, pointer outside", {"enter", "leave out"}, true, false, false, false);
    // Leaving the highlight with the pointer already over the popup pins it and turns AutoClose
    // on, so it hides once the pointer leaves the popup, as the following rows show.
    row("pointer moved in", {"enter", "leave in"}, true, true, true, true);
    row("pointer moves within", {"enter", "leave in", "popup in"}, true, true, true, true);
    row("pointer leaves the popup", {"enter", "leave in", "popup out"}, true, false, true, false);
    // Leaving the popup before AutoClose was set changes nothing: it stays visible and unpinned.
    row("popup left before AutoClose", {"enter", "popup out"}, true, true, false, false);
    // A click pins without AutoClose, so later leaving the highlight and the popup keeps it open.
    row("clicked", {"enter", "click"}, true, true, true, false);
    row("clicked, then left", {"enter", "click", "leave out", "popup out"}, true, true, true, false);
    row("click keeps AutoClose", {"enter", "leave in", "click", "popup out"}, true, false, true, false);
    row("Done", {"enter", "click", "done"}, true, false, true, false);
    row("close box", {"enter", "leave in", "close box"}, true, false, true, false);
    // Hovered again after Done, the popup comes back unpinned.
    row("shown again", {"enter", "click", "done", "enter"}, true, true, false, false);
    row("shown again after AutoClose", {"enter", "leave in", "popup out", "enter"}, true, true, false, false);
    row("left again after showing", {"enter", "click", "done", "enter", "leave out"}, true, false, false, false);
    // The window manager's frame is not the client area: the popup hears the pointer go onto
    // its title bar or border, and nothing when it leaves them.
    row("left through the frame", {"enter", "leave in", "popup enter", "popup in", "pointer away"}, true, false, true, false);
    row("straight onto the title bar and away", {"enter", "leave in", "pointer away"}, true, false, true, false);
    row("resting on the frame", {"enter", "leave in", "popup enter", "popup in", "wait"}, true, true, true, true);
    // Closed with the pointer still on the highlight: a click shows it again, pinned. No
    // check mark or pinning for a popup off screen.
    row("clicked again after Done", {"enter", "click", "done", "click"}, true, true, true, false);
    row("pinned while hidden", {"enter", "leave out", "pin"}, true, false, false, false);
    // Pinned by a click, it stays open when the pointer goes away over the frame.
    row("clicked, then away over the frame", {"enter", "click", "leave in", "pointer away"}, true, true, true, false);
}

void TestPopupForm::stateTable()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, exists);
    QFETCH(bool, visible);
    QFETCH(bool, pinned);
    QFETCH(bool, autoClose);
    PopupBoard b;
    const QPoint away(5, 5);
    for (const QString &step : steps) {
        // Recomputed before each step because an earlier step may have created or moved the popup;
        // until one exists, "inside" falls back to the away point (5, 5).
        const QPoint inside = b.popup() ? b.popup()->outerRect().center() : away;
        if (step == "enter") {
            enter(b.owner);
        } else if (step == "leave out" || step == "leave in") {
            // "leave in" puts the pointer on the popup's centre before the highlight hears the
            // leave, which is what pins it and sets AutoClose; "leave out" puts it at (5, 5).
            m_platform.setCursor(step == "leave in" ? inside : away);
            leave(b.member);
        } else if (step == "click") {
            b.member->click();
        } else if (step == "pin") {
            b.member->pinGroup();
        } else if (step == "popup in" || step == "popup out") {
            m_platform.setCursor(step == "popup in" ? inside : away);
            // The leave goes to the popup itself; the cursor set just before decides whether the
            // pointer still counts as inside.
            leavePopup(b.popup());
        } else if (step == "popup enter") {
            // Simulates the pointer arriving on the popup: local position (1, 1), global position
            // the popup's centre.
            QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(inside));
            QCoreApplication::sendEvent(b.popup(), &event);
        } else if (step == "pointer away" || step == "wait") {
            // No event at all: only watching the pointer can tell.
            if (step == "pointer away")
                m_platform.setCursor(away);
            // Runs the event loop for 200 ms so the popup's own watching of the pointer can act on
            // the cursor set above.
            QTest::qWait(200);
        } else if (step == "done") {
            b.control<QPushButton>("DoneButton")->click();
        } else if (step == "close box") {
            b.popup()->close();
        }
    }
    QCOMPARE(b.popup() != nullptr, exists);
    // The group never ends up with more than one popup window, whatever the steps.
    QCOMPARE(popupWindows().size(), exists ? 1 : 0);
    if (!exists)
        return;
    QCOMPARE(b.popup()->isVisible(), visible);
    QCOMPARE(b.owner->isPinned(), pinned);
    QCOMPARE(b.popup()->autoClose(), autoClose);
    // The menu item is checked exactly while the open popup is pinned; the group stays lit
    // exactly while the popup is open.
    QCOMPARE(b.item()->isMarked(), visible && pinned);
    QCOMPARE(b.owner->isHovered(), visible);
    QCOMPARE(b.member->isHovered(), visible);
}

void TestPopupForm::thisProgramsPopup()
{
    PopupBoard b;
    // The board was laid out at (134, 74) and has moved since, as centring would move it.
    b.form.board->move(300, 100);
    enter(b.owner);
    TPopupForm *popup = b.popup();
    QVERIFY(popup);
    QCOMPARE(popup->windowTitle(), QStringLiteral("DIO Headers"));
    QCOMPARE(popup->tag(), int(htOptions));
    QCOMPARE(popup->ownerHighlight(), b.owner);
    QVERIFY(popup->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The panel asks for a client area of 201 x (9 + 58 + 51) = 201 x 118; with the popups'
    // frame known, the outer size it gives is above the floor of 194 x 122.
    QCOMPARE(popup->size(), QSize(201, 118));
    QCOMPARE(popup->minimumSize(), QSize(201, 118));
    // The panel was laid out at (80, 184) on a board laid out at (134, 74), an offset of (-54,
    // +110); from the moved board at (300, 100) that gives an outer top-left of (246, 210).
    QCOMPARE(popup->outerRect().topLeft(), QPoint(300 - 54, 100 + 110));

    QCOMPARE(b.panel->parentWidget(), popup);
    // Once adopted the panel sits at the popup's top-left and keeps its 201 x 9 size.
    QCOMPARE(b.panel->geometry(), QRect(0, 0, 201, 9));
    QVERIFY(b.panel->isVisible());
    QVERIFY(b.panel->isAdopted());
    // The memo starts just below the 9-pixel panel and fills the width less 6 pixels each side:
    // 201 - 12 = 189.
    QCOMPARE(b.geometryOf("StatusMemo"), QRect(6, 10, 189, 58));
    // The three 58 x 25 buttons share one row at y 74, six pixels below the memo's bottom at 10 +
    // 58 = 68.
    QCOMPARE(b.geometryOf("PreviousButton"), QRect(6, 74, 58, 25));
    QCOMPARE(b.geometryOf("NextButton"), QRect(71, 74, 58, 25));
    QCOMPARE(b.geometryOf("DoneButton"), QRect(137, 74, 58, 25));
    // The status bar fills the last 19 pixels: 99 + 19 = 118, the client height.
    QCOMPARE(b.geometryOf("PopupStatus"), QRect(0, 99, 201, 19));
    QCOMPARE(popup->PopupStatus, b.control<QStatusBar>("PopupStatus"));
    QCOMPARE(b.control<QPushButton>("PreviousButton")->text(), QStringLiteral("Previous"));
    QCOMPARE(b.control<QPushButton>("NextButton")->text(), QStringLiteral("Next"));
    QCOMPARE(b.control<QPushButton>("DoneButton")->text(), QStringLiteral("Done"));
    auto *memo = b.control<QPlainTextEdit>("StatusMemo");
    QVERIFY(memo->isReadOnly());
    // The memo holds the panel's lines joined with newlines.
    QCOMPARE(memo->toPlainText(), b.panel->lines().join('\n'));
    // The panel is the popup's active control.
    QCOMPARE(popup->focusWidget(), b.panel);
    // Polled, since activation arrives from the window system after the show.
    QTRY_COMPARE(QApplication::activeWindow(), popup);
}

void TestPopupForm::popupWithoutPanel()
{
    PopupBoard b(false);
    b.form.board->move(40, 30);
    enter(b.owner);
    TPopupForm *popup = b.popup();
    QVERIFY(popup);
    // 194 x 141 outside, frame included, at the board's Left and 38 below its bottom.
    QCOMPARE(popup->outerRect(), QRect(40, 30 + 407 + 38, 194, 141));
    // The client size is the outer 194 x 141 less the 2-pixel frame on each side.
    QCOMPARE(popup->size(), QSize(190, 137));
    QCOMPARE(popup->minimumSize(), QSize(190, 137));
    // With no panel above it the memo starts at y 29 and is 190 - 12 = 178 wide.
    QCOMPARE(b.geometryOf("StatusMemo"), QRect(6, 29, 178, 58));
    QCOMPARE(b.geometryOf("DoneButton"), QRect(126, 93, 58, 25));
    QCOMPARE(b.control<QPlainTextEdit>("StatusMemo")->toPlainText(), QString());
    // Without a panel to focus, focus falls on Done.
    QCOMPARE(popup->focusWidget(), b.control<QWidget>("DoneButton"));
}

void TestPopupForm::textsFitWhereTheyAreLaidOut()
{
    PopupBoard b;
    // A longer single line, which must wrap within the memo's width.
    b.panel->setLines({QStringLiteral("These three 50 pin headers are used to connect the boards inputs. For more "
                                      "information see the manual")});
    enter(b.owner);
    TPopupForm *popup = b.popup();
    QVERIFY(popup);
    QCOMPARE(popup->font().pixelSize(), 11);
    // The whole text shows in the 58-pixel memo, with nothing to scroll.
    auto *memo = b.control<QPlainTextEdit>("StatusMemo");
    QCOMPARE(memo->font().pixelSize(), 11);
    QTRY_VERIFY(memo->isVisible());
    // A scroll bar maximum of 0 means the wrapped text needs no vertical scrolling.
    QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
    for (const char *name : {"PreviousButton", "NextButton", "DoneButton"}) {
        auto *button = b.control<QPushButton>(name);
        // Each caption must leave at least 12 pixels of the button's width free.
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= button->width() - 12, name);
    }
}

void TestPopupForm::pinningFocusesTheActiveControl()
{
    PopupBoard b;
    enter(b.owner);
    TPopupForm *popup = b.popup();
    QTRY_COMPARE(QApplication::activeWindow(), popup);
    // A click on the other member pins the group's popup; the panel then holds focus both in the
    // popup and application-wide.
    b.member->click();
    QCOMPARE(popup->focusWidget(), b.panel);
    QCOMPARE(QApplication::focusWidget(), b.panel);
}

void TestPopupForm::panelEventsBecomeActivationEvents()
{
    PopupBoard b;
    QStringList calls;
    QObjectList senders;
    // Builds a handler that logs its name and the sender; the name captured by value is a string
    // literal, so it outlives the lambda.
    const auto record = [&](const char *what) {
        return QVariant::fromValue(tk::NotifyEvent([&calls, &senders, what](QObject *sender) {
            calls << QLatin1String(what);
            senders << sender;
        }));
    };
    b.panel->setProperty("OnActivate", record("activate"));
    b.panel->setProperty("OnDeactivate", record("deactivate"));
    enter(b.owner);
    // The popup's activation reaches the panel's OnActivate; polled because activation is
    // asynchronous.
    QTRY_COMPARE(calls, QStringList({"activate"}));
    b.popup()->close();
    QTRY_COMPARE(calls, QStringList({"activate", "deactivate"}));
    // Both events name the popup, not the panel, as their sender.
    QCOMPARE(senders, QObjectList({b.popup(), b.popup()}));
}

void TestPopupForm::keptOnTheScreen_data()
{
    QTest::addColumn<bool>("withPanel");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("board");
    QTest::addColumn<QPoint>("expected");
    // Without a panel the 194 x 141 popup goes to the board's Left and 38 below its bottom
    // (the board is 407 high); with one, 205 x 122 at the board's Left - 54 and Top + 110.
    const QSize screen(1024, 768);
    QTest::newRow("fits") << false << screen << QPoint(134, 74) << QPoint(134, 519);
    QTest::newRow("touches the right edge") << false << screen << QPoint(830, 74) << QPoint(830, 519);
    // On the 1024-wide screen, a popup starting at 900 would end at 1094, so it moves left to 1024
    // - 194 = 830; starting at 830 it ends exactly at 1024 and stays.
    QTest::newRow("right") << false << screen << QPoint(900, 74) << QPoint(830, 519);
    // From a board top of 300 the popup starts at 300 + 445 = 745 and would end at 886, so it
    // moves up to 768 - 141 = 627.
    QTest::newRow("bottom") << false << screen << QPoint(134, 300) << QPoint(134, 627);
    QTest::newRow("left") << false << screen << QPoint(-60, 74) << QPoint(0, 519);
    QTest::newRow("top") << false << screen << QPoint(134, -500) << QPoint(134, 0);
    QTest::newRow("right and bottom") << false << screen << QPoint(900, 300) << QPoint(830, 627);
    // On a 150-wide screen the right-edge rule moves it to 150 - 194 = -44, leaving it past the
    // left edge; the next row does the same for height with 100 - 141 = -41.
    QTest::newRow("wider than the screen") << false << QSize(150, 768) << QPoint(10, 74) << QPoint(-44, 519);
    QTest::newRow("taller than the screen") << false << QSize(1024, 100) << QPoint(10, 74) << QPoint(10, -41);
    // One adjustment per direction: a popup moved to 0 is not checked again.
    QTest::newRow("wider than the screen, from the left") << false << QSize(150, 768) << QPoint(-60, 74)
                                                          << QPoint(0, 519);
    QTest::newRow("taller than the screen, from above") << false << QSize(1024, 100) << QPoint(10, -500)
                                                        << QPoint(10, 0);
    QTest::newRow("panel, fits") << true << screen << QPoint(134, 74) << QPoint(80, 184);
    // With a panel the outer width is 205: 900 - 54 = 846 would end at 1051, so it moves to 1024 -
    // 205 = 819. In the next row 20 - 54 and -200 + 110 both go negative and become 0.
    QTest::newRow("panel, right") << true << screen << QPoint(900, 74) << QPoint(819, 184);
    QTest::newRow("panel, left and top") << true << screen << QPoint(20, -200) << QPoint(0, 0);
}

void TestPopupForm::keptOnTheScreen()
{
    QFETCH(bool, withPanel);
    QFETCH(QSize, screen);
    QFETCH(QPoint, board);
    QFETCH(QPoint, expected);
    PopupBoard b(withPanel);
    m_platform.setScreen(screen);
    b.form.board->move(board);
    enter(b.owner);
    QVERIFY(b.popup());
    QCOMPARE(b.popup()->outerRect().topLeft(), expected);
    // Puts the default screen back for the tests that follow.
    m_platform.setScreen(QSize(1024, 768));
}

void TestPopupForm::windowOfTheSameNameKeepsPopupAway_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("created");
    // Only a window titled exactly "Setup", the caption without its '&', with the htOptions Tag
    // stops the popup, and it stops it even while hidden. Another Tag, a literal '&' or another
    // letter case does not.
    QTest::newRow("same caption and Tag") << "Setup" << int(htOptions) << true << false;
    QTest::newRow("hidden window") << "Setup" << int(htOptions) << false << false;
    QTest::newRow("other Tag") << "Setup" << int(htSettings) << true << true;
    QTest::newRow("caption with '&'") << "&Setup" << int(htOptions) << true << true;
    QTest::newRow("caption in other case") << "setup" << int(htOptions) << true << true;
}

void TestPopupForm::windowOfTheSameNameKeepsPopupAway()
{
    QFETCH(QString, caption);
    QFETCH(int, tag);
    QFETCH(bool, shown);
    QFETCH(bool, created);
    BoardForm form;
    QWidget window;
    window.setWindowTitle(caption);
    window.setProperty("Tag", tag);
    if (shown)
        window.show();
    auto *highlight = form.addHighlight(QStringLiteral("SetupHighlight"), QStringLiteral("&Setup"));
    enter(highlight);
    // The highlight shows as hovered even when no popup is made.
    QVERIFY(highlight->isHovered());
    QCOMPARE(highlight->popupForm() != nullptr, created);
}

void TestPopupForm::hiddenPopupIsShownByItsOwner()
{
    PopupBoard b;
    enter(b.owner);
    TPopupForm *popup = b.popup();
    QVERIFY(popup);
    leave(b.owner);
    QVERIFY(popup->isHidden());
    // The other member finds the hidden popup and leaves it to its owner.
    enter(b.member);
    // The member makes no popup of its own; the owner's existing one is shown instead.
    QVERIFY(b.member->popupForm() == nullptr);
    QCOMPARE(popupWindows(), QList<TPopupForm *>({popup}));
    QVERIFY(popup->isVisible());

    // Even with its owner unable to show it, no second popup appears.
    popup->close();
    // With the owner's popup creation turned off, the member still does not make a second popup.
    b.owner->setCreatePopup(false);
    enter(b.member);
    QVERIFY(b.member->popupForm() == nullptr);
    QVERIFY(popup->isHidden());
    QCOMPARE(popupWindows().size(), 1);
}

void TestPopupForm::shownAgainKeepsSizeAndPlace()
{
    PopupBoard b;
    enter(b.owner);
    TPopupForm *popup = b.popup();
    b.owner->click();
    // Moves and resizes the pinned popup as a user would.
    popup->setGeometry(QRect(300, 200, 260, 180));
    const QRect moved = popup->outerRect();
    popup->close();
    // Moving the board changes where a new popup would go, so matching `moved` below shows the
    // stored geometry is used.
    b.form.board->move(10, 10);
    enter(b.owner);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->outerRect(), moved);
    // Shown again by a hover, the popup is no longer pinned.
    QVERIFY(!b.owner->isPinned());
}

void TestPopupForm::resizingKeepsControlsAnchored()
{
    PopupBoard b;
    enter(b.owner);
    TPopupForm *popup = b.popup();
    QCOMPARE(popup->size(), QSize(201, 118));
    // Grows by 200 x 100. The memo takes both, Previous stays put, and Next moves by half the
    // width (71 to 171). Done and the status bar follow the right and bottom edges, and the panel
    // keeps 201 x 9 at the top-left.
    popup->resize(401, 218);
    QCOMPARE(b.geometryOf("PreviousButton"), QRect(6, 174, 58, 25));
    QCOMPARE(b.geometryOf("NextButton"), QRect(171, 174, 58, 25));
    QCOMPARE(b.geometryOf("DoneButton"), QRect(337, 174, 58, 25));
    QCOMPARE(b.geometryOf("StatusMemo"), QRect(6, 10, 389, 158));
    QCOMPARE(b.geometryOf("PopupStatus"), QRect(0, 199, 401, 19));
    QCOMPARE(b.panel->geometry(), QRect(0, 0, 201, 9));
    // It cannot be made smaller than it started.
    popup->resize(100, 50);
    // Held at the minimum size, which puts every control back where it started.
    QCOMPARE(popup->size(), QSize(201, 118));
    QCOMPARE(b.geometryOf("DoneButton"), QRect(137, 74, 58, 25));
}

void TestPopupForm::everyCloseRunsTheCloseHandling_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("opensNeighbour");
    QTest::newRow("Done") << "DoneButton" << false;
    // An empty "how" means closing through the window's close box rather than a button.
    QTest::newRow("close box") << "" << false;
    QTest::newRow("Previous") << "PreviousButton" << true;
    QTest::newRow("Next") << "NextButton" << true;
}

void TestPopupForm::everyCloseRunsTheCloseHandling()
{
    QFETCH(QString, how);
    QFETCH(bool, opensNeighbour);
    PopupBoard b;
    auto *neighbour = b.form.addHighlight(QStringLiteral("Neighbour"), QStringLiteral("&Neighbour"));
    // Prepared as at its first paint, so Previous and Next have it to move on to.
    neighbour->prepareAtFirstPaint();
    enter(b.owner);
    b.owner->click();
    TPopupForm *popup = b.popup();
    QVERIFY(b.item()->isMarked());
    // Polled, since the look may change only after the event loop runs.
    QTRY_VERIFY(b.owner->isActiveLook());

    if (how.isEmpty())
        popup->close();
    else
        b.control<QPushButton>(how.toLatin1().constData())->click();
    QVERIFY(popup->isHidden());
    QVERIFY(!b.item()->isMarked());
    QVERIFY(!b.owner->isHovered() && !b.member->isHovered());
    QTRY_VERIFY(!b.owner->isActiveLook() && !b.member->isActiveLook());
    // Comparing addresses checks that the member shows its idle bitmap object itself.
    QCOMPARE(&b.member->currentLook(), &b.member->idleBitmap());
    // Previous and Next go on to the only other item of the category.
    QCOMPARE(neighbour->popupForm() != nullptr, opensNeighbour);
    if (opensNeighbour) {
        QVERIFY(neighbour->popupForm()->isVisible());
        QVERIFY(neighbour->isPinned());
    }
}

QTEST_MAIN(TestPopupForm)
#include "tst_popupform.moc"
