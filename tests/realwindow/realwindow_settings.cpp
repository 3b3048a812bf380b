// Settings in a real window on a virtual display with a window manager: the pointer really
// moves (the X server produces the enter and leave notifications) and the window manager
// activates the popup.

#include "programs/settings/settingsprogram.h"
#include "programs/settings/template.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/popupform.h"
#include "tests/testsupport/boardform.h"
#include "tests/testsupport/realpointer.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"
#include "toolkit/message.h"
#include "toolkit/notifyevent.h"
#include "toolkit/platformseams.h"

#include <QCursor>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// A place in the main window far from the board and from where popups open.
QPoint awayFromEverything(const QWidget *form)
{
    const QWidget *client = static_cast<const QMainWindow *>(form)->centralWidget();
    return client->mapToGlobal(QPoint(client->width() - 10, client->height() - 10));
}

// Counts the mouse button releases a widget gets.
class ButtonReleases : public QObject
{
public:
    explicit ButtonReleases(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestRealWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsMaximisedWithThePhotographCentred();
    void popupsKeptOnTheScreenTouchItsEdges();
    void hoverLightsTheGroupAndOpensOnePopup();
    void movingIntoThePopupKeepsItUntilThePointerLeavesIt();
    void leavingThroughTheFrameCloses_data();
    void leavingThroughTheFrameCloses();
    void clickPinsUntilDone();
    void doubleClickIsOneClick();
    void startTourOpensTheFirstGroupPinned();
    void exitEndsIt();

private:
    bool groupHovered() const;
    TPopupForm *popup() const;
    TMenuItem *groupItem() const;

    std::unique_ptr<TMainForm> m_form;
    QList<TBoardHighlight *> m_group;
};

void TestRealWindow::initTestCase()
{
    settingsProgram().registerClasses();
    m_form = createMainForm<TMainForm>(settingsProgram());
    m_form->showAsDesigned();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get(), Patience));
    m_group = {m_form->HeaderHighlight1, m_form->HeaderHighlight2, m_form->HeaderHighlight3};
    for (TBoardHighlight *highlight : m_group)
        TRY_VERIFY(highlight->isPrepared());
}

void TestRealWindow::cleanupTestCase()
{
    m_form.reset();
}

bool TestRealWindow::groupHovered() const
{
    for (const TBoardHighlight *highlight : m_group) {
        if (!highlight->isHovered())
            return false;
    }
    return true;
}

TPopupForm *TestRealWindow::popup() const
{
    for (const TBoardHighlight *highlight : m_group) {
        if (highlight->popupForm())
            return highlight->popupForm();
    }
    return nullptr;
}

TMenuItem *TestRealWindow::groupItem() const
{
    TMenuItem *options = m_form->MainMenu1->item(1);
    return options ? options->item(0) : nullptr;
}

void TestRealWindow::startsMaximisedWithThePhotographCentred()
{
    TRY_VERIFY(m_form->windowState() & Qt::WindowMaximized);
    TRY_VERIFY(m_form->frameGeometry().width() > 1000);
    const QSize outer = m_form->frameGeometry().size();
    TBoardImage *board = m_form->BoardImage1;
    TRY_COMPARE(board->pos(), QPoint((outer.width() - 600) / 2, (outer.height() - 407) / 2));
    QCOMPARE(board->designLeft(), 134);
    QCOMPARE(board->designTop(), 74);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Setup"));
    saveSnapshot(QStringLiteral("realwindow-start"));
}

void TestRealWindow::popupsKeptOnTheScreenTouchItsEdges()
{
    // Runs before any popup has been on screen: the first popup is placed with a guessed
    // frame (the main window's), the second with the first one's.
    QVERIFY(!popup());
    const QSize screen(260, 300);
    const auto previousScreen = tk::setScreenSizeSource([screen] { return screen; });
    // Maximised, as the program's main window: its frame has no border, a popup's has.
    BoardForm form;
    form.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&form, Patience));
    TRY_VERIFY(form.frameGeometry().width() > 1000);
    form.paintBoard();
    const QStringList lines{QStringLiteral("A line")};
    TRadioPanel *panels[] = {form.addPanel(QStringLiteral("Panel1"), QRect(80, 184, 201, 9), lines),
                             form.addPanel(QStringLiteral("Panel2"), QRect(80, 184, 201, 9), lines)};
    for (int i = 0; i < 2; ++i) {
        TBoardHighlight *highlight = form.addHighlight(QStringLiteral("Highlight%1").arg(i + 1),
                                                       QStringLiteral("Spot %1").arg(i + 1));
        highlight->setRadioPanel(panels[i]);
        // Laid out at (80, 184), beyond this screen's right and bottom edges.
        tk::sendMessage(highlight, tk::CM_MOUSEENTER, 1, 0);
        TPopupForm *window = highlight->popupForm();
        QVERIFY(window);
        TRY_VERIFY(window->frameGeometry() != window->geometry());
        TRY_COMPARE(window->frameGeometry().right(), screen.width() - 1);
        TRY_COMPARE(window->frameGeometry().bottom(), screen.height() - 1);
        window->close();
    }
    tk::setScreenSizeSource(previousScreen);
}

void TestRealWindow::hoverLightsTheGroupAndOpensOnePopup()
{
    QVERIFY(movePointer(awayFromEverything(m_form.get())));
    // Into a corner of the header's rectangle, outside the ellipse it shows: on the highlight.
    QVERIFY(movePointer(m_form->HeaderHighlight2->mapToGlobal(QPoint(2, 2))));
    TRY_VERIFY(groupHovered());
    QVERIFY(popup());
    TRY_VERIFY(popup()->isVisible());
    QCOMPARE(popup()->windowTitle(), QStringLiteral("DIO Headers"));
    // Placed where the info panel was laid out relative to the board's laid-out place.
    QCOMPARE(popup()->size(), QSize(201, 118));
    auto *memo = popup()->findChild<QPlainTextEdit *>(QStringLiteral("StatusMemo"));
    QCOMPARE(memo->geometry(), QRect(6, 10, 189, 58));
    // The info panel's whole text shows, with nothing to scroll.
    QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
    TRY_COMPARE(popup()->frameGeometry().topLeft(), m_form->BoardImage1->pos() + QPoint(-54, 110));
    const auto windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(), [](QWidget *w) { return qobject_cast<TPopupForm *>(w); }), 1);
    // The window manager activates the popup: the group shows its hot look and comes to the front.
    TRY_VERIFY(m_form->HeaderHighlight2->isActiveLook());
    QVERIFY(!popup()->autoClose());
    QVERIFY(!groupItem()->isMarked());
    saveSnapshot(QStringLiteral("realwindow-hover"));

    QVERIFY(movePointer(awayFromEverything(m_form.get())));
    TRY_VERIFY(!popup()->isVisible());
    TRY_VERIFY(!groupHovered());
    TRY_VERIFY(!m_form->HeaderHighlight2->isActiveLook());
}

void TestRealWindow::movingIntoThePopupKeepsItUntilThePointerLeavesIt()
{
    QVERIFY(movePointer(centreOf(m_form->HeaderHighlight1)));
    TRY_VERIFY(popup() && popup()->isVisible());
    // The popup does not touch the highlight: a hand gets from one to the other only quickly.
    QVERIFY(jumpPointer(popup()->geometry().center()));
    TRY_VERIFY(popup()->autoClose());
    QVERIFY(groupItem()->isMarked());
    // Moving between the popup's own controls keeps it open.
    QVERIFY(movePointer(centreOf(popup()->findChild<QPushButton *>(QStringLiteral("DoneButton")))));
    const QPoint next = centreOf(popup()->findChild<QPushButton *>(QStringLiteral("NextButton")));
    QVERIFY(movePointer(next));
    QVERIFY(programHeardPointerAt(next));
    QVERIFY(popup()->isVisible());
    QVERIFY(movePointer(awayFromEverything(m_form.get())));
    TRY_VERIFY(!popup()->isVisible());
    QVERIFY(!groupItem()->isMarked());
    TRY_VERIFY(!groupHovered());
}

void TestRealWindow::leavingThroughTheFrameCloses_data()
{
    QTest::addColumn<QString>("way");
    // Into the popup, up onto its title bar and out across its top.
    QTest::newRow("title bar") << QStringLiteral("title bar");
    // Into the popup and out across its left border.
    QTest::newRow("border") << QStringLiteral("border");
    // From the highlight straight onto the title bar, never touching the client area.
    QTest::newRow("only the title bar") << QStringLiteral("only the title bar");
}

void TestRealWindow::leavingThroughTheFrameCloses()
{
    QFETCH(QString, way);
    QVERIFY(movePointer(awayFromEverything(m_form.get())));
    QVERIFY(movePointer(centreOf(m_form->HeaderHighlight1)));
    TRY_VERIFY(popup() && popup()->isVisible());
    TPopupForm *window = popup();
    TRY_VERIFY(window->frameGeometry() != window->geometry());
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QPoint titleBar(client.center().x(), (frame.top() + client.top()) / 2);
    const QPoint border(frame.left(), client.center().y());
    QVERIFY2(frame.left() < client.left(), "the window manager gives the popup a left border");

    QPoint onFrame = titleBar;
    QPoint outside(titleBar.x(), frame.top() - 30);
    // The popup does not touch the highlight: a hand gets from one to the other only quickly.
    if (way == QLatin1String("only the title bar")) {
        QVERIFY(jumpPointer(titleBar));
    } else {
        QVERIFY(jumpPointer(client.center()));
        TRY_VERIFY(window->autoClose());
        if (way == QLatin1String("border")) {
            onFrame = border;
            outside = QPoint(frame.left() - 30, border.y());
        }
        QVERIFY(movePointer(onFrame, 1));
    }
    // Resting on the frame keeps it open: the popup watches the pointer there, and after two
    // looks at it the window is still open.
    TRY_VERIFY(window->autoClose());
    TRY_VERIFY(window->watchingPointer());
    auto *watch = window->findChild<QTimer *>(QStringLiteral("PointerWatch"));
    QVERIFY(watch);
    QSignalSpy looks(watch, &QTimer::timeout);
    TRY_VERIFY(looks.size() >= 2);
    QVERIFY(window->isVisible());
    QVERIFY(groupItem()->isMarked());

    QVERIFY(movePointer(outside, 1));
    TRY_VERIFY(!window->isVisible());
    QVERIFY(!groupItem()->isMarked());
    TRY_VERIFY(!groupHovered());
}

void TestRealWindow::clickPinsUntilDone()
{
    QVERIFY(movePointer(centreOf(m_form->HeaderHighlight3)));
    TRY_VERIFY(popup() && popup()->isVisible());
    QVERIFY(runXdotool({QStringLiteral("click"), QStringLiteral("1")}));
    TRY_VERIFY(groupItem()->isMarked());
    // Once the program has heard the pointer away from the board, it has handled the leave.
    QVERIFY(movePointer(awayFromEverything(m_form.get())));
    QVERIFY(programHeardPointerAt(awayFromEverything(m_form.get())));
    QVERIFY(!m_form->HeaderHighlight3->underMouse());
    QVERIFY(popup()->isVisible());
    saveSnapshot(QStringLiteral("realwindow-pinned"));
    popup()->findChild<QPushButton *>(QStringLiteral("DoneButton"))->click();
    TRY_VERIFY(!popup()->isVisible());
    QVERIFY(!groupItem()->isMarked());
    TRY_VERIFY(!groupHovered());
}

void TestRealWindow::doubleClickIsOneClick()
{
    int clicks = 0;
    m_form->HeaderHighlight3->setProperty("OnClick", QVariant::fromValue(tk::NotifyEvent([&clicks](QObject *) { ++clicks; })));
    QVERIFY(movePointer(centreOf(m_form->HeaderHighlight3)));
    TRY_VERIFY(popup() && popup()->isVisible());
    // Both releases handled, whatever became of the presses between them.
    ButtonReleases releases(m_form->HeaderHighlight3);
    QVERIFY(runXdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                        QStringLiteral("80"), QStringLiteral("1")}));
    TRY_COMPARE(releases.count, 2);
    QVERIFY(groupItem()->isMarked());
    m_form->HeaderHighlight3->setProperty("OnClick", QVariant::fromValue(tk::NotifyEvent()));
    QCOMPARE(clicks, 1);
    popup()->findChild<QPushButton *>(QStringLiteral("DoneButton"))->click();
    TRY_VERIFY(!popup()->isVisible());
}

void TestRealWindow::startTourOpensTheFirstGroupPinned()
{
    QVERIFY(movePointer(awayFromEverything(m_form.get())));
    tk::sendMessage(m_form->BoardImage1, tk::WM_STARTTOUR, 0, 0);
    TRY_VERIFY(popup() && popup()->isVisible());
    QVERIFY(groupHovered());
    QVERIFY(groupItem()->isMarked());
    TRY_VERIFY(m_form->HeaderHighlight1->isActiveLook());
    // Pinned: the pointer elsewhere does not close it; its checked menu item does.
    const QPoint elsewhere = awayFromEverything(m_form.get()) - QPoint(40, 40);
    QVERIFY(movePointer(elsewhere));
    QVERIFY(programHeardPointerAt(elsewhere));
    QVERIFY(popup()->isVisible());
    groupItem()->trigger();
    TRY_VERIFY(!popup()->isVisible());
    QVERIFY(!groupItem()->isMarked());
}

void TestRealWindow::exitEndsIt()
{
    m_form->Exit2->trigger();
    TRY_VERIFY(!m_form->isVisible());
}

QTEST_MAIN(TestRealWindow)
#include "realwindow_settings.moc"
