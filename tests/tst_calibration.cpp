/*
 * Drives TSetupSupporter's calibration loop by hand and checks what each pass leaves behind.
 * ChannelSet builds a host window holding a list, a Stop button and a control to hide, and hands
 * the supporter an entry that points at them. tick sends the supporter the timer message its own
 * timer would deliver, so each call runs one pass with no waiting. Tests set a reading handler
 * with setOnGetCalibString and catch boxes through tk::setMessageBoxHandler or
 * ScriptedMessageBoxes. They then compare the list lines, the button text and the calibrating and
 * timer flags.
 */
#include "setupctrls/setupsupporter.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/clickhandler.h"
#include "toolkit/message.h"
#include "toolkit/messagebox.h"
#include "toolkit/messagewindow.h"
#include "toolkit/toolkiterror.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// One set of a host's channel controls, kept where the host keeps them.
struct ChannelSet
{
    // Each widget is a child of window, so all of them go when the set does. The QPointer fields
    // turn null if a widget is deleted earlier, as missingLinesAndDestroyedControlsAreSkipped does
    // on purpose.
    explicit ChannelSet(int lines = 4)
    {
        list = new QListWidget(&window);
        for (int i = 0; i < lines; ++i)
            list->addItem(QStringLiteral("line %1").arg(i));
        button = new QPushButton(QStringLiteral("Stop"), &window);
        hide = new QWidget(&window);
    }

    // The entry holds the addresses of this set's QPointer fields, not the widgets themselves. It
    // is only usable while the set lives, and it sees a control deleted after the call as null.
    TChannelControl entry() { return TChannelControl{&list, &button, &hide, 0}; }
    // Reads the list as it stands now, so the lines the supporter did not overwrite keep their
    // "line n" text.
    QStringList lines() const
    {
        QStringList result;
        for (int i = 0; i < list->count(); ++i)
            result << list->item(i)->text();
        return result;
    }

    QWidget window;
    QPointer<QListWidget> list;
    QPointer<QPushButton> button;
    QPointer<QWidget> hide;
};

// Runs one pass synchronously by calling WndProc with WM_TIMER and the supporter's TimerId as
// wParam. passHidesTheHideControlsFirst and missingLinesAndDestroyedControlsAreSkipped show that
// the pass runs even when SetCalibrating was never called.
void tick(TSetupSupporter &supporter)
{
    tk::Message message;
    message.msg = tk::WM_TIMER;
    message.wParam = TSetupSupporter::TimerId;
    supporter.WndProc(message);
}

// The box text the test expects when the pass ends with itsAllBad still set.
const QString TotalFailureText = QStringLiteral(
    "Total A/D failure. The card may not be installed, or it may be installed at a different base address.");

} // namespace

class TestCalibration : public QObject
{
    Q_OBJECT

private slots:
    void lineOfAChannel_data();
    void lineOfAChannel();
    void passWritesEveryChannelIntoEveryList();
    void passHidesTheHideControlsFirst();
    void totalFailure_data();
    void totalFailure();
    void retryRunsTheNextPassAfterOnePeriod();
    void missingReadingHandlerEndsCalibration();
    void resetButtonsRewiresOnlyWhenAsked_data();
    void resetButtonsRewiresOnlyWhenAsked();
    void emptyChannelControlsTouchNothing();
    void missingLinesAndDestroyedControlsAreSkipped();
    void errorInAPassEndsThatPassOnly();
    void atMost256Entries();
};

void TestCalibration::lineOfAChannel_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("OK") << 12 << "OK" << "Channel 12\tOK";
    // The tab is written even for an empty reading, so the channel part and the reading part stay
    // apart.
    QTest::newRow("empty text ends with the tab") << 12 << "" << "Channel 12\t";
    QTest::newRow("no leading zeros") << 0 << "+1.250 V" << "Channel 0\t+1.250 V";
}

void TestCalibration::lineOfAChannel()
{
    QFETCH(int, channel);
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(channelLine(channel, text), line);
}

void TestCalibration::passWritesEveryChannelIntoEveryList()
{
    TSetupSupporter supporter;
    supporter.setProperty("Channels", 3);
    ChannelSet a(5), b(5);
    supporter.setChannelControls({a.entry(), b.entry()});
    QList<int> asked;
    QObject *sender = nullptr;
    // Records the sender and the order of the channels asked. It clears itsAllBad so the pass does
    // not count as a total failure.
    supporter.setOnGetCalibString(TCalibEvent([&](QObject *from, quint8 channel, bool *itsAllBad) {
        sender = from;
        asked << channel;
        *itsAllBad = false;
        return QStringLiteral("r%1").arg(channel);
    }));
    supporter.SetCalibrating(true);
    tick(supporter);

    QCOMPARE(asked, QList<int>({0, 1, 2}));
    QCOMPARE(sender, &supporter);
    const QStringList expected = {"Channel 0\tr0", "Channel 1\tr1", "Channel 2\tr2", "line 3", "line 4"};
    QCOMPARE(a.lines(), expected);
    QCOMPARE(b.lines(), expected);
    // After a pass that succeeds, calibration and its timer stay on for the next pass.
    QVERIFY(supporter.calibrating());
    QVERIFY(supporter.timerRunning());
}

void TestCalibration::passHidesTheHideControlsFirst()
{
    TSetupSupporter supporter;
    ChannelSet set;
    // The window is shown so that isVisible and isHidden describe explicit hiding rather than an
    // unshown parent.
    set.window.show();
    supporter.setChannelControls({set.entry()});
    bool hiddenWhenAsked = false;
    supporter.setOnGetCalibString(TCalibEvent([&](QObject *, quint8, bool *itsAllBad) {
        // Samples the hide control while the supporter is still asking. A true result therefore
        // means the hiding came before the first reading, not at the end of the pass.
        hiddenWhenAsked = set.hide->isHidden();
        *itsAllBad = false;
        return QString();
    }));
    QVERIFY(set.hide->isVisible());
    tick(supporter);
    QVERIFY(hiddenWhenAsked);
}

void TestCalibration::totalFailure_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QList<bool>>("flagAfterChannel");
    // Each list gives the itsAllBad value the handler leaves after each channel; value() falls
    // back to true for a channel past the list's end.
    QTest::newRow("no channel works") << 3 << QList<bool>{true, true, true};
    // No channel is polled and the handler is never called, yet the test still expects the box.
    QTest::newRow("no channel polled") << 0 << QList<bool>{};
    // Channel 0 clears the flag and channel 1 sets it again. The test expects a failure, so the
    // state left after the last channel decides the outcome.
    QTest::newRow("cleared then set again") << 2 << QList<bool>{false, true};
}

void TestCalibration::totalFailure()
{
    QFETCH(int, channels);
    QFETCH(QList<bool>, flagAfterChannel);
    TSetupSupporter supporter;
    supporter.setProperty("Channels", channels);
    ChannelSet set;
    supporter.setChannelControls({set.entry()});
    supporter.setOnGetCalibString(TCalibEvent([&](QObject *, quint8 channel, bool *itsAllBad) {
        *itsAllBad = flagAfterChannel.value(channel, true);
        return QString();
    }));
    supporter.SetCalibrating(true);

    bool timerStoppedForTheBox = false;
    QList<ScriptedMessageBoxes::Shown> shown;
    // Stands in for the box. It records text, caption and flags, samples the supporter's state
    // while the box would be up, and answers Cancel. The previous handler is put back right after
    // the tick.
    const auto previous = tk::setMessageBoxHandler([&](const QString &text, const QString &caption, unsigned flags) {
        shown.append({text, caption, flags});
        timerStoppedForTheBox = !supporter.calibrating() && !supporter.timerRunning();
        return tk::IDCANCEL;
    });
    tick(supporter);
    tk::setMessageBoxHandler(previous);

    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, TotalFailureText);
    QCOMPARE(shown[0].caption, QStringLiteral("Total A/D failure"));
    // Retry and Cancel, with Cancel as the default button.
    QCOMPARE(shown[0].flags, tk::MB_RETRYCANCEL | tk::MB_DEFBUTTON2 | tk::MB_ICONWARNING | tk::MB_SETFOREGROUND
                                 | tk::MB_TOPMOST);
    // Both calibration and the timer were off before the box appeared, so no further pass could
    // start while it was up.
    QVERIFY(timerStoppedForTheBox);
    // Cancel: the buttons are back in their Start role and calibration is over.
    QCOMPARE(set.button->text(), QStringLiteral("Start"));
    QVERIFY(!supporter.calibrating());
    QVERIFY(!supporter.timerRunning());
}

// Runs on the supporter's own timer instead of tick. The handler never touches itsAllBad, and
// every pass so far ends in the failure box. Retry on the first box leads to a second pass, and
// Cancel on the second ends calibration.
void TestCalibration::retryRunsTheNextPassAfterOnePeriod()
{
    TSetupSupporter supporter;
    int passes = 0;
    supporter.setOnBeginCalib(tk::NotifyEvent([&](QObject *) { ++passes; }));
    supporter.setOnGetCalibString(TCalibEvent([](QObject *, quint8, bool *) { return QString(); }));
    ScriptedMessageBoxes boxes({tk::IDRETRY, tk::IDCANCEL});
    supporter.SetCalibrating(true);
    // Waits up to 3 s for the second box; each pass is counted through OnBeginCalib.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.shown().size(), 2, 3000);
    QCOMPARE(passes, 2);
    QVERIFY(!supporter.calibrating());
    // After Cancel, a quarter-second wait must bring no third pass.
    QTest::qWait(250);
    QCOMPARE(passes, 2);
}

void TestCalibration::missingReadingHandlerEndsCalibration()
{
    TSetupSupporter supporter;
    ChannelSet set;
    set.window.show();
    supporter.setChannelControls({set.entry()});
    int passes = 0;
    supporter.setOnBeginCalib(tk::NotifyEvent([&](QObject *) { ++passes; }));
    // No reading handler is set. The pass still calls OnBeginCalib once before it gives up.
    supporter.SetCalibrating(true);
    bool stoppedBeforeTheBox = false;
    QList<ScriptedMessageBoxes::Shown> shown;
    const auto previous = tk::setMessageBoxHandler([&](const QString &text, const QString &caption, unsigned flags) {
        shown.append({text, caption, flags});
        stoppedBeforeTheBox = !supporter.calibrating() && !supporter.timerRunning();
        // The box has only an OK button, so OK is the only fitting answer.
        return tk::IDOK;
    });
    tick(supporter);
    tk::setMessageBoxHandler(previous);

    QCOMPARE(passes, 1);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned."));
    QCOMPARE(shown[0].caption, QStringLiteral("OnGetCalibString Not Assigned"));
    QCOMPARE(shown[0].flags, tk::MB_OK | tk::MB_ICONWARNING | tk::MB_SETFOREGROUND | tk::MB_TOPMOST);
    QVERIFY(stoppedBeforeTheBox);
    QCOMPARE(set.button->text(), QStringLiteral("Start"));
    // Nothing was hidden: the pass ended before that step.
    QVERIFY(set.hide->isVisible());
}

void TestCalibration::resetButtonsRewiresOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("changeButtons");
    QTest::addColumn<bool>("startHandlerAssigned");
    // The ChangeButtons property decides whether ResetButtons rewires the buttons. The start
    // handler column checks that a rewired button with no OnStartButtonClick handler simply does
    // nothing.
    QTest::newRow("change, handler") << true << true;
    QTest::newRow("change, no handler") << true << false;
    QTest::newRow("leave alone") << false << true;
}

void TestCalibration::resetButtonsRewiresOnlyWhenAsked()
{
    QFETCH(bool, changeButtons);
    QFETCH(bool, startHandlerAssigned);
    TSetupSupporter supporter;
    supporter.setProperty("ChangeButtons", changeButtons);
    ChannelSet set;
    int stopClicks = 0, startClicks = 0;
    QObject *startSender = nullptr;
    // Wires the Stop role straight onto the button. After a rewire, this handler must no longer
    // fire.
    tk::setClickHandler(set.button, tk::NotifyEvent([&](QObject *) { ++stopClicks; }));
    if (startHandlerAssigned)
        supporter.setOnStartButtonClick(tk::NotifyEvent([&](QObject *sender) {
            ++startClicks;
            startSender = sender;
        }));
    supporter.setChannelControls({set.entry()});
    supporter.SetCalibrating(true);
    // Whatever ChangeButtons says, ResetButtons is expected to stop calibration and the timer.
    supporter.ResetButtons();
    // One click after the reset shows which handler the button now carries.
    set.button->click();

    QVERIFY(!supporter.calibrating());
    QVERIFY(!supporter.timerRunning());
    QCOMPARE(set.button->text(), changeButtons ? QStringLiteral("Start") : QStringLiteral("Stop"));
    QCOMPARE(stopClicks, changeButtons ? 0 : 1);
    QCOMPARE(startClicks, changeButtons && startHandlerAssigned ? 1 : 0);
    if (startClicks)
        QCOMPARE(startSender, set.button.data());
}

// With no channel controls at all, a pass still asks the handler for each channel, eight of them
// by default as the test expects. The handler leaves itsAllBad alone, so one failure box follows,
// and Cancel ends calibration. ResetButtons with no controls still clears the calibrating flag.
void TestCalibration::emptyChannelControlsTouchNothing()
{
    TSetupSupporter supporter;
    int asked = 0;
    supporter.setOnGetCalibString(TCalibEvent([&](QObject *, quint8, bool *) {
        ++asked;
        return QStringLiteral("x");
    }));
    ScriptedMessageBoxes boxes({tk::IDCANCEL});
    supporter.SetCalibrating(true);
    tick(supporter);
    QCOMPARE(asked, 8);
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(!supporter.calibrating());
    supporter.SetCalibrating(true);
    supporter.ResetButtons();
    QVERIFY(!supporter.calibrating());
}

void TestCalibration::missingLinesAndDestroyedControlsAreSkipped()
{
    TSetupSupporter supporter;
    supporter.setProperty("Channels", 4);
    // Four channels against a two-line list, a set whose widgets are gone, and an empty entry.
    // Only the two existing lines may change.
    ChannelSet shortList(2), gone;
    // Deleting the widgets nulls the QPointers that gone's entry points at.
    delete gone.list;
    delete gone.button;
    delete gone.hide;
    supporter.setChannelControls({shortList.entry(), gone.entry(), TChannelControl{}});
    supporter.setOnGetCalibString(TCalibEvent([](QObject *, quint8 channel, bool *itsAllBad) {
        *itsAllBad = false;
        return QString::number(channel);
    }));
    tick(supporter);
    QCOMPARE(shortList.lines(), QStringList({"Channel 0\t0", "Channel 1\t1"}));
    // The surviving button is still rewired even though the other entries are skipped.
    supporter.ResetButtons();
    QCOMPARE(shortList.button->text(), QStringLiteral("Start"));
}

void TestCalibration::errorInAPassEndsThatPassOnly()
{
    TSetupSupporter supporter;
    ChannelSet set;
    supporter.setChannelControls({set.entry()});
    supporter.setOnGetCalibString(TCalibEvent([](QObject *, quint8 channel, bool *itsAllBad) -> QString {
        if (channel == 1)
            throw tk::ToolkitError(QStringLiteral("A/D converter did not answer"));
        *itsAllBad = false;
        return QStringLiteral("fine");
    }));
    supporter.SetCalibrating(true);
    ScriptedMessageBoxes boxes;
    tick(supporter);
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown()[0].text, QStringLiteral("A/D converter did not answer"));
    QCOMPARE(set.lines(), QStringList({"Channel 0\tfine", "line 1", "line 2", "line 3"}));
    QVERIFY(supporter.calibrating());
    QVERIFY(supporter.timerRunning());
}

void TestCalibration::atMost256Entries()
{
    TSetupSupporter supporter;
    ChannelSet set;
    // All 256 entries point at the same set; the count is what matters here.
    supporter.setChannelControls(QVector<TChannelControl>(256, set.entry()));
    QCOMPARE(supporter.channelControls().size(), 256);
    // A 257th entry is refused with ToolkitError, and the 256 already set stay in place.
    QVERIFY_THROWS_EXCEPTION(tk::ToolkitError, supporter.setChannelControls(QVector<TChannelControl>(257)));
    QCOMPARE(supporter.channelControls().size(), 256);
}

QTEST_MAIN(TestCalibration)
#include "tst_calibration.moc"
