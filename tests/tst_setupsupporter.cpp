/*
 * Qt Test suite for TSetupSupporter. On StartUp the supporter adds a bold header label to the main
 * form, builds hidden help and technical-support windows, and starts a timer: the first tick shows
 * help, and later ticks run calibration passes through the OnBeginCalib callback. Host makes a
 * BoardForm the application main form and sets the company and card-name properties. Its tick()
 * puts WM_TIMER straight into WndProc, so a test can run ticks one at a time without the real
 * timer. RefusedTimers makes every timer request fail so the out-of-resources path can be tested.
 */
#include "setupctrls/helpform.h"
#include "setupctrls/setupsupporter.h"
#include "setupctrls/techform.h"
#include "tests/testsupport/boardform.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/application.h"
#include "toolkit/componentstate.h"
#include "toolkit/message.h"
#include "toolkit/messagewindow.h"
#include "toolkit/toolkiterror.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// A board image that counts the guided tours it is asked to start.
class CountingBoardImage : public TBoardImage
{
public:
    using TBoardImage::TBoardImage;
    // Counts WM_STARTTOUR messages received; startTourGoesToTheFirstBoardImageOnly reads it to
    // show that only the first board image gets the tour.
    int tours = 0;

protected:
    bool event(QEvent *event) override
    {
        // Only toolkit message events carrying WM_STARTTOUR are counted, and every event still
        // reaches the base class, so normal handling is unchanged.
        if (event->type() == tk::MessageEvent::eventType()
            && static_cast<tk::MessageEvent *>(event)->message().msg == tk::WM_STARTTOUR)
            ++tours;
        return TBoardImage::event(event);
    }
};

// The host form the supporter serves, as the application's main form for the test's life.
struct Host
{
    Host()
    {
        form = std::make_unique<BoardForm>();
        // Host never deletes supporter itself; the form pointer is passed to its constructor, and
        // one test deletes the supporter directly.
        supporter = new TSetupSupporter(form.get());
        supporter->setProperty("CompanyName", QStringLiteral("Varnel"));
        supporter->setProperty("CardNameA", QStringLiteral("NVD-3072"));
        supporter->setProperty("CardNameB", QStringLiteral("NVD3072-R/T(V)"));
        // StartUp needs a main form (startUpWithoutAMainWindowIsAnError shows it throws without
        // one); the destructor clears it so later tests do not see this form.
        tk::Application::setMainForm(form.get());
    }
    ~Host() { tk::Application::setMainForm(nullptr); }

    // Builds a WM_TIMER carrying the supporter's own timer id and delivers it synchronously, so
    // each call is exactly one tick whether or not the real timer runs.
    void tick()
    {
        tk::Message message;
        message.msg = tk::WM_TIMER;
        message.wParam = TSetupSupporter::TimerId;
        supporter->WndProc(message);
    }

    std::unique_ptr<BoardForm> form;
    TSetupSupporter *supporter = nullptr;
};

// Refuses every timer for the life of the object.
struct RefusedTimers
{
    // setTimerGate returns the gate it replaces, and the destructor puts that gate back, so
    // refusal lasts only for this object's scope.
    RefusedTimers() { previous = tk::MessageWindow::setTimerGate([] { return false; }); }
    ~RefusedTimers() { tk::MessageWindow::setTimerGate(std::move(previous)); }
    std::function<bool()> previous;
};

} // namespace

class TestSetupSupporter : public QObject
{
    Q_OBJECT

private slots:
    void newSupporterIsIdle();
    void titleFollowsCardNameAndSeries_data();
    void titleFollowsCardNameAndSeries();
    void helpOpensAtTheFirstTickOnly();
    void theHelpTickRunsNoPassAndKeepsTheTimerForCalibration();
    void writingOnBeginCalibFollowsTheFlags();
    void refusedTimerIsReportedAfterTheTitle();
    void repeatedStartUpReplacesWhatItBuilt();
    void errorInATickIsReportedOnceAndTheTimerGoesOn();
    void designModeStartUpBuildsNothing();
    void startUpWithoutAMainWindowIsAnError();
    void destroyedBeforeTheFirstTickOpensNoHelp();
    void helpWindowScalesWithTheScreen_data();
    void helpWindowScalesWithTheScreen();
    void helpWindowIsCentredAtItsFirstShowingOnly();
    void enterAndEscapePressStart_data();
    void enterAndEscapePressStart();
    void startTourGoesToTheFirstBoardImageOnly();
    void supportWindowIsFittedAndCloses();
};

// A default-constructed supporter has nothing pending, no timer, 8 channels, bSeries on and no
// forms built.
void TestSetupSupporter::newSupporterIsIdle()
{
    TSetupSupporter supporter;
    QVERIFY(!supporter.helpPending());
    QVERIFY(!supporter.calibrating());
    QVERIFY(!supporter.timerRunning());
    QVERIFY(supporter.changeButtons());
    QCOMPARE(int(supporter.channels()), 8);
    QVERIFY(supporter.property("bSeries").toBool());
    QVERIFY(!supporter.helpForm() && !supporter.techForm() && !supporter.pciForm());
}

void TestSetupSupporter::titleFollowsCardNameAndSeries_data()
{
    QTest::addColumn<bool>("useCardNameB");
    QTest::addColumn<bool>("series");
    QTest::addColumn<QString>("title");
    // A title is the card name, then " Series" only when bSeries is true, then " Settings
    // Program"; UseCardNameB picks CardNameB over CardNameA.
    QTest::newRow("card A, series") << false << true << "NVD-3072 Series Settings Program";
    QTest::newRow("card A, no series") << false << false << "NVD-3072 Settings Program";
    QTest::newRow("card B, series") << true << true << "NVD3072-R/T(V) Series Settings Program";
}

void TestSetupSupporter::titleFollowsCardNameAndSeries()
{
    QFETCH(bool, useCardNameB);
    QFETCH(bool, series);
    QFETCH(QString, title);
    Host host;
    host.supporter->setProperty("UseCardNameB", useCardNameB);
    host.supporter->setProperty("bSeries", series);
    host.supporter->StartUp();

    QLabel *label = host.supporter->headerLabel();
    QVERIFY(label);
    QCOMPARE(label->objectName(), QStringLiteral("HeaderLabel"));
    QCOMPARE(label->text(), title);
    QVERIFY(label->font().bold());
    QCOMPARE(label->font().pixelSize(), 24);
    QCOMPARE(label->parentWidget(), host.form.get());
    QCOMPARE(label->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(label->width(), host.form->width());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    QVERIFY(!host.supporter->pciForm());
    // The help document names the same card, and lists no cards.
    const QString document = host.supporter->helpForm()->HelpRich->toPlainText();
    // section(' ', 0, 0) keeps the title's first word, the card name, so the document must begin
    // with the company name, a space and that card name.
    QVERIFY(document.startsWith(QStringLiteral("Varnel ") + title.section(QLatin1Char(' '), 0, 0)));
    QVERIFY(!document.contains(QStringLiteral("Cards Installed")));
}

void TestSetupSupporter::helpOpensAtTheFirstTickOnly()
{
    Host host;
    host.supporter->StartUp();
    THelpForm *help = host.supporter->helpForm();
    QVERIFY(help && host.supporter->techForm());
    QVERIFY(help->isHidden() && host.supporter->techForm()->isHidden());
    QVERIFY(host.supporter->helpPending());
    QVERIFY(host.supporter->timerRunning());

    // The real timer: about one period later the help window is up and the timer stops.
    QTRY_VERIFY_WITH_TIMEOUT(help->isVisible(), 2000);
    QVERIFY(!host.supporter->helpPending());
    QVERIFY(!host.supporter->timerRunning());

    // The timer stopped after its first tick, so waiting 250 ms with help hidden checks that no
    // further tick reopens it.
    help->hide();
    QTest::qWait(250);
    QVERIFY(help->isHidden());
}

void TestSetupSupporter::theHelpTickRunsNoPassAndKeepsTheTimerForCalibration()
{
    Host host;
    ScriptedMessageBoxes boxes;
    int passes = 0;
    host.supporter->setOnBeginCalib(tk::NotifyEvent([&](QObject *) { ++passes; }));
    host.supporter->StartUp();
    // With calibration on, the first tick still only shows help and runs no pass, but the timer is
    // kept; the second tick runs the first pass.
    host.supporter->SetCalibrating(true);
    host.tick();
    QVERIFY(host.supporter->helpForm()->isVisible());
    QCOMPARE(passes, 0);
    QVERIFY(host.supporter->timerRunning());
    host.tick();
    QCOMPARE(passes, 1);
}

void TestSetupSupporter::writingOnBeginCalibFollowsTheFlags()
{
    // With no StartUp, the timer starts once both a handler and the calibrating flag are set;
    // clearing the handler alone leaves it running, and clearing the flag stops it.
    TSetupSupporter supporter;
    supporter.setOnBeginCalib(tk::NotifyEvent([](QObject *) {}));
    QVERIFY(!supporter.timerRunning());
    supporter.SetCalibrating(true);
    QVERIFY(supporter.timerRunning());
    supporter.setOnBeginCalib(tk::NotifyEvent());
    QVERIFY(supporter.timerRunning());
    supporter.SetCalibrating(false);
    QVERIFY(!supporter.timerRunning());
}

void TestSetupSupporter::refusedTimerIsReportedAfterTheTitle()
{
    Host host;
    RefusedTimers refused;
    // StartUp must throw OutOfResourcesError, yet by then the header title is set and help is
    // still pending, while no timer runs.
    try {
        host.supporter->StartUp();
        QFAIL("a refused timer must raise an error");
    } catch (const tk::OutOfResourcesError &error) {
        QCOMPARE(error.message(), QStringLiteral("Not enough timers available"));
    }
    QCOMPARE(host.supporter->headerLabel()->text(), QStringLiteral("NVD-3072 Series Settings Program"));
    QVERIFY(host.supporter->helpPending());
    QVERIFY(!host.supporter->timerRunning());
}

void TestSetupSupporter::repeatedStartUpReplacesWhatItBuilt()
{
    Host host;
    {
        RefusedTimers refused;
        // The first StartUp fails at the timer after building its widgets; the second, with timers
        // allowed again, must leave one of each, not two.
        QVERIFY_THROWS_EXCEPTION(tk::OutOfResourcesError, host.supporter->StartUp());
    }
    host.supporter->StartUp();
    // Deferred deletions are processed before counting, so widgets already scheduled for deletion
    // are not counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(host.form->findChildren<QLabel *>(QStringLiteral("HeaderLabel")).size(), 1);
    QCOMPARE(host.form->findChildren<THelpForm *>().size(), 1);
    QCOMPARE(host.form->findChildren<TTechForm *>().size(), 1);
    QVERIFY(host.supporter->timerRunning());
}

void TestSetupSupporter::errorInATickIsReportedOnceAndTheTimerGoesOn()
{
    Host host;
    int passes = 0;
    host.supporter->setOnBeginCalib(tk::NotifyEvent([&](QObject *) {
        ++passes;
        // Every pass throws, to exercise error reporting from inside a tick.
        throw tk::ToolkitError(QStringLiteral("card went away"));
    }));
    host.supporter->SetCalibrating(true);

    int reports = 0;
    // setMessageBoxHandler returns the handler it replaces. This one counts reports and, while a
    // report is "open", delivers two more ticks re-entrantly.
    const auto previous = tk::setMessageBoxHandler([&](const QString &text, const QString &, unsigned) {
        ++reports;
        // Ticks that arrive while the report is open start no pass and pile up nothing.
        host.tick();
        host.tick();
        return text == QStringLiteral("card went away") ? tk::IDOK : tk::IDCANCEL;
    });
    host.tick();
    tk::setMessageBoxHandler(previous);

    // The re-entrant ticks ran no pass and raised no second report, and calibration and the timer
    // both survived the error.
    QCOMPARE(passes, 1);
    QCOMPARE(reports, 1);
    QVERIFY(host.supporter->calibrating());
    QVERIFY(host.supporter->timerRunning());
    // With boxes captured, the next tick runs pass 2 and its error yields exactly one box.
    ScriptedMessageBoxes boxes;
    host.tick();
    QCOMPARE(passes, 2);
    QCOMPARE(boxes.shown().size(), 1);

    // A host's own application-wide handler takes the report instead, with the supporter as sender.
    QList<QObject *> senders;
    // With an application-wide OnException handler installed, the error goes there with the
    // supporter as sender and no box is shown, so shown() stays at 1.
    const auto previousHandler = tk::Application::setOnException([&](QObject *sender, const QString &) {
        senders << sender;
    });
    host.tick();
    tk::Application::setOnException(previousHandler);
    QCOMPARE(senders, QList<QObject *>({host.supporter}));
    QCOMPARE(boxes.shown().size(), 1);
}

void TestSetupSupporter::designModeStartUpBuildsNothing()
{
    Host host;
    // In design mode StartUp builds no label or forms and starts no timer.
    tk::setDesigning(host.supporter, true);
    host.supporter->StartUp();
    QVERIFY(!host.supporter->headerLabel() && !host.supporter->helpForm() && !host.supporter->techForm());
    QVERIFY(!host.supporter->timerRunning());
}

void TestSetupSupporter::startUpWithoutAMainWindowIsAnError()
{
    TSetupSupporter supporter;
    // With no main form, StartUp throws ToolkitError and leaves nothing built and no timer
    // running.
    QVERIFY_THROWS_EXCEPTION(tk::ToolkitError, supporter.StartUp());
    QVERIFY(!supporter.headerLabel() && !supporter.helpForm());
    QVERIFY(!supporter.timerRunning());
}

void TestSetupSupporter::destroyedBeforeTheFirstTickOpensNoHelp()
{
    Host host;
    host.supporter->StartUp();
    QPointer<THelpForm> help = host.supporter->helpForm();
    // The QPointer would become null if the help form were deleted; it must survive the supporter
    // and still be hidden 300 ms later, so no tick from the deleted supporter showed it.
    delete host.supporter;
    QTest::qWait(300);
    QVERIFY(help && help->isHidden());
}

void TestSetupSupporter::helpWindowScalesWithTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("client");
    // The base 305 x 138 is kept up to 800 wide and otherwise scaled by screen width / 800,
    // rounded: 1024 gives 305*1.28 = 390.4 -> 390 and 138*1.28 = 176.6 -> 177.
    QTest::newRow("640 x 480") << QSize(640, 480) << QSize(305, 138);
    QTest::newRow("800 x 600") << QSize(800, 600) << QSize(305, 138);
    QTest::newRow("1024 x 768") << QSize(1024, 768) << QSize(390, 177);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << QSize(488, 221);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(732, 331);
}

void TestSetupSupporter::helpWindowScalesWithTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, client);
    QCOMPARE(scaledHelpClientSize(QSize(305, 138), screen), client);

    QWidget owner;
    std::unique_ptr<THelpForm> help(THelpForm::build(&owner, QStringLiteral("{\\rtf1 x}"), screen));
    QCOMPARE(help->size(), client);
    QCOMPARE(help->windowTitle(), QStringLiteral("Instructions for Settings utility"));
    QVERIFY(help->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The text box takes up the growth; Start stays centred at the same distance from the bottom.
    QCOMPARE(help->HelpRich->geometry(), QRect(0, 24, client.width(), 73 + client.height() - 138));
    QCOMPARE(help->StartButton->size(), QSize(173, 25));
    // geometry().bottom() is inclusive, so the extra -1 measures the true gap below the button, 8
    // pixels.
    QCOMPARE(help->height() - help->StartButton->geometry().bottom() - 1, 8);
    // One pixel of slack allows for integer halving of odd widths.
    QVERIFY(qAbs(help->StartButton->geometry().center().x() - client.width() / 2) <= 1);
    QVERIFY(help->HelpRich->isReadOnly());
    QCOMPARE(help->HelpLabel->text(), QStringLiteral("How to use this program"));
    QVERIFY(help->HelpLabel->font().bold());
    QCOMPARE(help->HelpLabel->font().pixelSize(), 16);
    QCOMPARE(help->HelpLabel->geometry(), QRect(0, 0, client.width(), help->HelpLabel->height()));
    QCOMPARE(help->HelpRich->palette().color(QPalette::Base), QColor(221, 221, 221));
}

void TestSetupSupporter::helpWindowIsCentredAtItsFirstShowingOnly()
{
    Host host;
    host.form->setGeometry(100, 50, 900, 600);
    host.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.form.get()));
    host.supporter->StartUp();
    THelpForm *help = host.supporter->helpForm();
    help->showNonModal();
    // centredOn gives the top-left that centres a size on a frame; the first showNonModal must put
    // help exactly there.
    const QPoint expected = tk::centredOn(host.form->frameGeometry(), help->frameGeometry().size());
    QCOMPARE(help->pos(), expected);

    // Closed through its close box, it comes back where and as large as the user left it.
    help->setGeometry(10, 20, 400, 200);
    help->close();
    QVERIFY(help->isHidden());
    help->showNonModal();
    QCOMPARE(help->geometry(), QRect(10, 20, 400, 200));

    // A window larger than the frame is not given a negative position: plain centring of 305 x 138
    // on 200 x 100 would give (-52, -19), but the result is (0, 0).
    QCOMPARE(tk::centredOn(QRect(0, 0, 200, 100), QSize(305, 138)), QPoint(0, 0));
}

void TestSetupSupporter::enterAndEscapePressStart_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestSetupSupporter::enterAndEscapePressStart()
{
    QFETCH(int, key);
    Host host;
    host.supporter->StartUp();
    THelpForm *help = host.supporter->helpForm();
    help->showNonModal();
    QVERIFY(QTest::qWaitForWindowActive(help));
    // Start holds focus when the window opens, and both Return and Escape must hide it.
    QCOMPARE(help->focusWidget(), help->StartButton);
    QTest::keyClick(help, Qt::Key(key));
    QVERIFY(help->isHidden());
}

void TestSetupSupporter::startTourGoesToTheFirstBoardImageOnly()
{
    QWidget main;
    auto *plain = new QWidget(&main);
    auto *first = new CountingBoardImage(&main);
    auto *second = new CountingBoardImage(&main);
    // plain is a child that is not a board image and comes first, so the tour must skip such
    // widgets.
    Q_UNUSED(plain);
    tk::Application::setMainForm(&main);
    THelpForm *help = THelpForm::build(&main, QStringLiteral("{\\rtf1 x}"), QSize(800, 600));
    help->show();
    // The counts are checked without running the event loop, so WM_STARTTOUR must reach the board
    // image during the click itself.
    help->StartButton->click();
    tk::Application::setMainForm(nullptr);
    QVERIFY(help->isHidden());
    QCOMPARE(first->tours, 1);
    QCOMPARE(second->tours, 0);
}

void TestSetupSupporter::supportWindowIsFittedAndCloses()
{
    Host host;
    host.supporter->setProperty("CallHow", QStringLiteral("at 555-0100"));
    host.supporter->StartUp();
    TTechForm *tech = host.supporter->techForm();
    QCOMPARE(tech->windowTitle(), QStringLiteral("Technical Support"));
    // The Close button is centred, since (305 - 73) / 2 = 116, and 97 + 25 = 122 leaves it flush
    // with the bottom edge.
    QCOMPARE(tech->size(), QSize(305, 122));
    QCOMPARE(tech->TechMemo->geometry(), QRect(0, 0, 305, 89));
    QCOMPARE(tech->CloseButton->geometry(), QRect(116, 97, 73, 25));
    // The memo has three newline-separated lines: the support paragraph with CallHow inserted
    // after "You can call us", then an empty line, then a third.
    const QStringList paragraphs = tech->TechMemo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(paragraphs.size(), 3);
    QVERIFY(paragraphs[0].contains(QStringLiteral("Varnel stands ready")));
    QVERIFY(paragraphs[0].contains(QStringLiteral("You can call us at 555-0100 for any")));
    QVERIFY(paragraphs[1].isEmpty());

    // The window is shown again each round, so Escape and Return are each shown to close it on
    // their own.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        tech->showNonModal();
        QVERIFY(QTest::qWaitForWindowActive(tech));
        QTest::keyClick(tech, key);
        QVERIFY(tech->isHidden());
    }
}

QTEST_MAIN(TestSetupSupporter)
#include "tst_setupsupporter.moc"
