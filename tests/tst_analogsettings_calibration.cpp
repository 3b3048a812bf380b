// AnalogSettings with its card: the installed cards and the A/D calibration through the
// simulated card driver, the texts made of what the driver says, and the command line that
// makes channels fail.

#include "driver/llkvxwdm.h"
#include "programs/analogsettings/analogform.h"
#include "programs/analogsettings/analogoptions.h"
#include "programs/analogsettings/analogtext.h"
#include "setupctrls/pciform.h"
#include "setupctrls/programcommandline.h"
#include "setupctrls/radiopanel.h"
#include "setupctrls/setupsupporter.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/clickhandler.h"
#include "toolkit/componentnames.h"
#include "toolkit/menuitem.h"
#include "toolkit/message.h"
#include "toolkit/messagewindow.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <cstring>
#include <memory>

namespace {

// Builds a timer message carrying the supporter's own timer id and hands it straight to WndProc,
// so a test runs one reading pass at once instead of waiting for the real timer.
void tick(TSetupSupporter *supporter)
{
    tk::Message message;
    message.msg = tk::WM_TIMER;
    message.wParam = TSetupSupporter::TimerId;
    supporter->WndProc(message);
}

// The text of every row, in list order, so whole lists can be compared and snapshotted.
QStringList lines(const QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

// The text after the tab of a channel's line.
QString channelText(const QListWidget *list, int channel)
{
    // For example "Channel 3\t+1.234 V (2550)" gives "+1.234 V (2550)"; with no tab the result is
    // empty.
    return list->item(channel)->text().section(QLatin1Char('\t'), 1);
}

bool isReading(const QString &text)
{
    // A sign, one or two whole digits, three decimals, " V " and a raw value of one to four digits
    // in parentheses; unipolar texts such as "0.000 V (0)" have no sign and do not match, so
    // callers rely on the default bipolar range. Static, so it is compiled once.
    static const QRegularExpression reading(QStringLiteral(R"(^[+-]\d{1,2}\.\d{3} V \(\d{1,4}\)$)"));
    return reading.match(text).hasMatch();
}

// Starts from a zeroed struct, then copies modelBytes bytes of the model but never more than the
// field holds; the count passed usually includes the terminating null, as 9 for an eight-character
// name.
KvxCardInfo cardInfo(int bus, int slot, quint32 base, int irq, const char *model, std::size_t modelBytes)
{
    KvxCardInfo info{};
    info.bus = bus;
    info.slot = slot;
    info.baseAddress = base;
    info.irq = irq;
    std::memcpy(info.model, model, qMin(modelBytes, sizeof info.model));
    return info;
}

// Looks the component up by name and casts it, giving nullptr when it is missing or of another
// type.
template<class T>
T *component(const QObject *form, const char *name)
{
    return qobject_cast<T *>(tk::findComponent(form, QString::fromLatin1(name)));
}

// Opens the calibration panel's popup from its menu item, as a user does; the popup window.
QWidget *openCalibrationPanel(TAnalogForm &form)
{
    // The form is shown and painted only the first time, so a second call on a visible form just
    // clicks the item again.
    if (!form.isVisible()) {
        form.showAsDesigned();
        renderOnce(form);
    }
    auto *item = component<TMenuItem>(&form, "ADCalibration1");
    if (!item)
        return nullptr;
    item->click();
    // Polls until the channel list is visible, up to qWaitFor's default timeout, and gives nullptr
    // on a timeout so callers can QVERIFY the result.
    if (!QTest::qWaitFor([&form] { return form.channelList()->isVisible(); }))
        return nullptr;
    // The list's top-level window is the popup, which callers compare by identity.
    return form.channelList()->window();
}

// Tests set these variables to steer the simulated driver (for example the number of cards); they
// are cleared before and after tests so that no value leaks from one test to the next.
const char *const SimulationVariables[] = {"KVXWDM_SIM_CARDS", "KVXWDM_SIM_FAIL_CHANNEL", "KVXWDM_SIM_TOTAL_FAILURE"};

// The four ways totalFailure brings every channel down: the reader told to fail as a whole, the
// reader told to fail each channel, a driver with no cards, and a driver that stops answering.
enum FailureCause { ReaderTold, EveryChannelTold, NoCard, CardDoesNotAnswer };

} // namespace

// Lets QTest data columns hold card info and input ranges.
Q_DECLARE_METATYPE(KvxCardInfo)
Q_DECLARE_METATYPE(InputRange)

class TestAnalogCalibration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // cleanup runs after every test function and data row, including one that fails partway, so
    // the environment is always restored.
    void cleanup();

    void cardLineFromItsInfo_data();
    void cardLineFromItsInfo();
    void readingAsText_data();
    void readingAsText();
    void options_data();
    void options();
    void commandLine_data();
    void commandLine();

    void cardLinesComeFromTheDriver();
    void cardsWindowListsTheSimulatedCards_data();
    void cardsWindowListsTheSimulatedCards();

    void calibrationControlsLiveOnTheCalibrationPanel();
    void panelTextsAgreeWithTheDriver();
    void closingTheWindowEndsCalibration_data();
    void closingTheWindowEndsCalibration();
    void chosenCardIsCalibrated_data();
    void chosenCardIsCalibrated();
    void voltsFollowTheInputRange_data();
    void voltsFollowTheInputRange();
    void startReadsEveryChannelUntilStop();
    void failingChannelsLetTheOthersGoOn_data();
    void failingChannelsLetTheOthersGoOn();
    void totalFailure_data();
    void totalFailure();
};

void TestAnalogCalibration::initTestCase()
{
    analogSettingsProgram().registerClasses();
    // Cleared first as well, so a variable left in the calling shell cannot change the simulated
    // cards.
    for (const char *name : SimulationVariables)
        qunsetenv(name);
    // The program's tests run with the simulated driver of the build tree.
    llkvxwdm::LoadDriverLibrary();
    // A failure here stops the whole run, since every test below relies on the driver.
    QVERIFY2(llkvxwdm::DriverLoaded, "the simulated card driver was not found");
}

void TestAnalogCalibration::cleanup()
{
    for (const char *name : SimulationVariables)
        qunsetenv(name);
}

void TestAnalogCalibration::cardLineFromItsInfo_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<KvxCardInfo>("info");
    QTest::addColumn<QString>("line");
    // Cards are counted from 0 but shown from 1, the base address is shown in upper-case hex
    // followed by "h", and a model equal to the default name is left out of the line.
    QTest::newRow("first card") << 0 << cardInfo(2, 4, 0xD000, 16, "NVA-1616", 9) << "#1 at D000h, bus 2, slot 4";
    // A " (sim)" suffix on the model becomes "(simulated)" at the end of the line, and the model
    // itself drops out because what is left equals the default name.
    QTest::newRow("simulated") << 0 << cardInfo(2, 4, 0xD000, 16, "NVA-1616 (sim)", 15)
                               << "#1 at D000h, bus 2, slot 4 (simulated)";
    QTest::newRow("short base, counted from 1") << 2 << cardInfo(0, 11, 0x300, 5, "NVA-1616", 9)
                                                << "#3 at 300h, bus 0, slot 11";
    QTest::newRow("no model") << 0 << cardInfo(1, 1, 0xE000, 9, "", 1) << "#1 at E000h, bus 1, slot 1";
    QTest::newRow("another model") << 0 << cardInfo(1, 1, 0xE000, 9, "NVA-1616HR", 11)
                                   << "NVA-1616HR #1 at E000h, bus 1, slot 1";
    QTest::newRow("another model, simulated") << 0 << cardInfo(1, 1, 0xE000, 9, "NVA-16 (sim)", 13)
                                              << "NVA-16 #1 at E000h, bus 1, slot 1 (simulated)";
    // Exactly 16 bytes with no terminating null: the line takes all sixteen characters and nothing
    // past them.
    QTest::newRow("model fills its field") << 0 << cardInfo(1, 1, 0xE000, 9, "ABCDEFGHIJKLMNOPQRST", 16)
                                           << "ABCDEFGHIJKLMNOP #1 at E000h, bus 1, slot 1";
    // The % in the model is shown as it is, so the model text is not taken as a placeholder.
    QTest::newRow("model with a placeholder") << 0 << cardInfo(1, 1, 0xE000, 9, "X%2Y", 5)
                                              << "X%2Y #1 at E000h, bus 1, slot 1";
}

void TestAnalogCalibration::cardLineFromItsInfo()
{
    QFETCH(int, card);
    QFETCH(KvxCardInfo, info);
    QFETCH(QString, line);
    // The third argument is the default model name; a card whose model equals it is not named in
    // its line.
    QCOMPARE(cardInfoLine(card, info, QStringLiteral("NVA-1616")), line);
}

void TestAnalogCalibration::readingAsText_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<InputRange>("range");
    QTest::addColumn<QString>("text");
    // The rows agree with low + raw × span / 4096, rounded to three decimals: 2047 in -10..10
    // gives -0.00488, shown as -0.005, and 4095 in 0..5 gives 4.99878, shown as 4.999.
    const InputRange b10 = InputRange::Bipolar10V, b5 = InputRange::Bipolar5V;
    const InputRange u10 = InputRange::Unipolar10V, u5 = InputRange::Unipolar5V;
    QTest::newRow("-10..10: bottom") << 0 << b10 << "-10.000 V (0)";
    QTest::newRow("-10..10: one step below zero") << 2047 << b10 << "-0.005 V (2047)";
    // Bipolar ranges put a sign on zero as well, and unipolar ranges show no sign at all.
    QTest::newRow("-10..10: zero") << 2048 << b10 << "+0.000 V (2048)";
    QTest::newRow("-10..10: one step above zero") << 2049 << b10 << "+0.005 V (2049)";
    QTest::newRow("-10..10: top") << 4095 << b10 << "+9.995 V (4095)";
    QTest::newRow("-5..5: bottom") << 0 << b5 << "-5.000 V (0)";
    QTest::newRow("-5..5: one step below zero") << 2047 << b5 << "-0.002 V (2047)";
    QTest::newRow("-5..5: top") << 4095 << b5 << "+4.998 V (4095)";
    QTest::newRow("0..10: bottom") << 0 << u10 << "0.000 V (0)";
    QTest::newRow("0..10: middle") << 2048 << u10 << "5.000 V (2048)";
    QTest::newRow("0..10: top") << 4095 << u10 << "9.998 V (4095)";
    QTest::newRow("0..5: one step") << 1 << u5 << "0.001 V (1)";
    QTest::newRow("0..5: top") << 4095 << u5 << "4.999 V (4095)";
    // Every range gets two no-reading rows: 4096, one past the largest 12-bit value, and the
    // driver's own no-reading value.
    for (InputRange range : inputRanges()) {
        // The rows are named after the range, so each range's row names are unique.
        const QByteArray name = inputRangeName(range).toLatin1();
        QTest::newRow(name + ": beyond the converter") << 4096 << range << "no reading";
        QTest::newRow(name + ": no reading") << int(KVX_AD_NO_READING) << range << "no reading";
    }
}

void TestAnalogCalibration::readingAsText()
{
    QFETCH(int, raw);
    QFETCH(InputRange, range);
    QFETCH(QString, text);
    QCOMPARE(readingText(quint16(raw), range), text);
    // readingVolts has a value exactly when readingText gives a reading, so the two functions
    // agree on which raw values are readings.
    QCOMPARE(readingVolts(quint16(raw), range).has_value(), text != QLatin1String("no reading"));
}

void TestAnalogCalibration::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("run");
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<int>>("failing");
    QTest::addColumn<bool>("total");
    QTest::addColumn<QString>("said");
    QTest::newRow("none") << QStringList{} << true << 0 << QList<int>{} << false << "";
    // Both the "--opt value" and "--opt=value" forms are accepted, and a repeated channel is kept
    // once, in the order it first appears.
    QTest::newRow("two channels, one twice") << QStringList{"--fail-channel", "3", "--fail-channel=15", "--fail-channel", "3"}
                                             << true << 0 << QList<int>{3, 15} << false << "";
    QTest::newRow("total failure") << QStringList{"--total-failure"} << true << 0 << QList<int>{} << true << "";
    // Help does not run the program and ends with status 0; its text has to mention the
    // --total-failure option.
    QTest::newRow("help") << QStringList{"--help"} << false << 0 << QList<int>{} << false << "--total-failure";
    QTest::newRow("version") << QStringList{"--version"} << false << 0 << QList<int>{} << false
                             << "AnalogSettings " + ProgramCommandLine::projectVersion() + "\n";
    // Qt's own options are passed over rather than rejected, while the program's option among them
    // is still taken.
    QTest::newRow("among Qt's options") << QStringList{"-platform", "offscreen", "--fail-channel", "2", "-style=Fusion", "-reverse"}
                                        << true << 0 << QList<int>{2} << false << "";
    // Channels run from 0 to 15, so 16 is refused with status 2 and a message giving the range.
    QTest::newRow("channel too high") << QStringList{"--fail-channel", "16"} << false << 2 << QList<int>{} << false
                                      << "from 0 to 15, not \"16\"";
    QTest::newRow("negative channel") << QStringList{"--fail-channel=-1"} << false << 2 << QList<int>{} << false
                                      << "not \"-1\"";
    QTest::newRow("not a number") << QStringList{"--fail-channel", "three"} << false << 2 << QList<int>{} << false
                                  << "not \"three\"";
    QTest::newRow("channel missing") << QStringList{"--fail-channel"} << false << 2 << QList<int>{} << false
                                     << "fail-channel";
    QTest::newRow("unknown option") << QStringList{"--fail-everything"} << false << 2 << QList<int>{} << false
                                    << "fail-everything";
    QTest::newRow("stray argument") << QStringList{"extra"} << false << 2 << QList<int>{} << false << "\"extra\"";
}

void TestAnalogCalibration::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, run);
    QFETCH(int, status);
    QFETCH(QList<int>, failing);
    QFETCH(bool, total);
    QFETCH(QString, said);
    // The program's name is put in front, as in argv, so the arguments start after it.
    const AnalogOptions::Parsed parsed = AnalogOptions::parse(QStringList{QStringLiteral("AnalogSettings")} + arguments);
    QCOMPARE(parsed.run, run);
    QCOMPARE(parsed.status, status);
    QCOMPARE(parsed.options.failingChannels, failing);
    QCOMPARE(parsed.options.totalFailure, total);
    const QString text = parsed.output + parsed.error;
    QVERIFY2(text.contains(said), qPrintable(text));
    // Help goes to the standard output, errors to the error output.
    QCOMPARE(parsed.output.isEmpty(), run || status != 0);
    // Error text appears exactly when the status is not 0.
    QCOMPARE(parsed.error.isEmpty(), status == 0);
}

void TestAnalogCalibration::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: AnalogSettings [options]" << "";
    QTest::newRow("bad channel") << QStringList{"--fail-channel", "x"} << 2 << ""
                                 << "AnalogSettings: --fail-channel takes a channel number from 0 to 15, not \"x\"";
}

// The program itself: help and errors need no display, and end at once with their status.
void TestAnalogCalibration::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, error);
    const QString program =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../programs/analogsettings/AnalogSettings"));
    // No display variables are set, so the program has to give help and report errors before it
    // needs a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")})
        environment.remove(name);
    QProcess analog;
    analog.setProcessEnvironment(environment);
    analog.start(program, arguments);
    QVERIFY(analog.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(analog.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(analog.readAllStandardError());
    // NormalExit means the program ended by itself rather than crashing or being killed.
    QCOMPARE(analog.exitStatus(), QProcess::NormalExit);
    QCOMPARE(analog.exitCode(), status);
    // An empty expected text means the stream must be empty, not just contain an empty string.
    QVERIFY2(output.isEmpty() ? out.isEmpty() : out.contains(output), qPrintable(out));
    QVERIFY2(error.isEmpty() ? err.isEmpty() : err.contains(error), qPrintable(err));
}

void TestAnalogCalibration::cardLinesComeFromTheDriver()
{
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    // With no variables set, the simulated driver reports its first cards at D000h and D100h, on
    // bus 2, slots 4 and 5.
    QCOMPARE(form->SetSupGetCardString(form->supporter(), 0), QStringLiteral("#1 at D000h, bus 2, slot 4 (simulated)"));
    QCOMPARE(form->SetSupGetCardString(form->supporter(), 1), QStringLiteral("#2 at D100h, bus 2, slot 5 (simulated)"));
    // A card the driver does not know: still a line, without the details.
    QCOMPARE(form->SetSupGetCardString(form->supporter(), 7), QStringLiteral("NVA-1616 #8"));
}

void TestAnalogCalibration::cardsWindowListsTheSimulatedCards_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<QString>("title");
    QTest::newRow("three") << 3 << "NVA-1616 Series Settings Program";
    QTest::newRow("sixteen") << 16 << "NVA-1616 Series Settings Program";
    QTest::newRow("none") << 0 << "No NVA-1616 Series Card Found";
}

// Every card's line fits one line of the window's list, and the list opens at card #1.
void TestAnalogCalibration::cardsWindowListsTheSimulatedCards()
{
    QFETCH(int, cards);
    QFETCH(QString, title);
    // Set before the form is built; cleanup removes it after the row.
    qputenv("KVXWDM_SIM_CARDS", QByteArray::number(cards));
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    form->show();
    QEvent activate(QEvent::WindowActivate);
    // The cards window and the title are built on this activation.
    QCoreApplication::sendEvent(form.get(), &activate);
    TSetupSupporter *support = form->supporter();
    QCOMPARE(support->headerLabel()->text(), title);
    QVERIFY(support->pciForm());
    QPlainTextEdit *memo = support->pciForm()->PCIMemo;
    QStringList expected;
    // Card n sits at D000h + 100h × n in slot 4 + n, so card 2 gives "#3 at D200h, bus 2, slot 6
    // (simulated)".
    for (int card = 0; card < cards; ++card)
        expected << QStringLiteral("#%1 at %2h, bus 2, slot %3 (simulated)")
                        .arg(card + 1)
                        .arg(QString::number(0xD000 + 0x100 * card, 16).toUpper())
                        .arg(4 + card);
    // Lines are joined with newlines; with no card the window shows "No Card Found" instead.
    QCOMPARE(memo->toPlainText(), cards ? expected.join(QLatin1Char('\n')) : QStringLiteral("No Card Found"));

    // The window must be exposed so that the text has a real width for layout and scrolling.
    QVERIFY(QTest::qWaitForWindowExposed(memo->window()));
    QCoreApplication::processEvents();
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    QTextBlock block = memo->document()->firstBlock();
    // A point near the top-left corner falls in the first block, so card #1 is what the user sees
    // first.
    QCOMPARE(memo->cursorForPosition(QPoint(4, 4)).block(), block);
    for (; block.isValid(); block = block.next()) {
        // Asking for the block's rect makes the layout lay the block out, so that lineCount()
        // below is up to date.
        memo->document()->documentLayout()->blockBoundingRect(block);
        // With sixteen cards the longest line, "#16 at DF00h, bus 2, slot 19 (simulated)", still
        // has to fit without wrapping.
        QVERIFY2(block.layout()->lineCount() == 1, qPrintable(block.text() + " takes more than one line"));
    }
}

void TestAnalogCalibration::calibrationControlsLiveOnTheCalibrationPanel()
{
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    QListWidget *list = form->channelList();
    QPushButton *start = form->startButton();
    QWidget *hint = form->idleHint();
    QVERIFY(list && start && hint);
    for (const QWidget *control : {static_cast<QWidget *>(list), static_cast<QWidget *>(start), hint})
        QCOMPARE(control->parentWidget()->objectName(), QStringLiteral("calibrationPanel"));
    QStringList unread;
    for (int channel = 0; channel < 16; ++channel)
        unread << channelLine(channel, QStringLiteral("\u2014"));
    QCOMPARE(lines(list), unread);
    QCOMPARE(start->text(), QStringLiteral("Start"));
    // isHidden() only tests the hint's own flag, so the hint counts as shown even while its panel
    // is still hidden.
    QVERIFY(!hint->isHidden());

    // The supporter reaches them through the one entry the form gave it.
    const QVector<TChannelControl> &entries = form->supporter()->channelControls();
    QCOMPARE(entries.size(), 1);
    // Each entry holds the very widgets the form's getters return, not copies of them.
    QCOMPARE(entries[0].ChannelList->data(), list);
    QCOMPARE(entries[0].ChannelButton->data(), start);
    QCOMPARE(entries[0].HideControl->data(), hint);

    // Opened from its menu, the group's popup carries them, list and button showing.
    form->showAsDesigned();
    renderOnce(*form);
    auto *item = tk::findComponent<TMenuItem>(form.get(), QStringLiteral("ADCalibration1"));
    QVERIFY(item);
    item->click();
    // Polls until the popup is up, since the click may show it later.
    QTRY_VERIFY(list->isVisible());
    QVERIFY(start->isVisible() && hint->isVisible());
    // The controls sit in a separate window, not in the main form.
    QVERIFY(list->window() != form.get());
    // The Start button's bottom-right corner, in global coordinates, lies inside the popup, so the
    // button is not cut off.
    QVERIFY(list->window()->geometry().contains(start->mapToGlobal(start->rect().bottomRight())));
}

void TestAnalogCalibration::panelTextsAgreeWithTheDriver()
{
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    const QString address = component<TRadioPanel>(form.get(), "addressPanel")->lines().join(QLatin1Char(' '));
    KvxCardInfo first{};
    // The driver's own record for card 0, which the address panel's text is checked against.
    QCOMPARE(llkvxwdm::QueryCardInfo(0, &first), int(KVX_OK));
    // The span must appear both in decimal and in upper-case hex, both taken from the driver's
    // constant, so the panel's text follows that constant.
    const QString span = QStringLiteral("takes %1 (%2 hex) addresses")
                             .arg(KVX_CARD_PORT_SPAN)
                             .arg(QString::number(KVX_CARD_PORT_SPAN, 16).toUpper());
    QVERIFY2(address.contains(span), qPrintable(address));
    // With no variables set, the first card is at D000h, so the panel has to read "Factory
    // setting: D000 hex".
    const QString factory = QStringLiteral("Factory setting: %1 hex").arg(QString::number(first.baseAddress, 16).toUpper());
    QVERIFY2(address.contains(factory), qPrintable(address));
    const QString hint = component<QLabel>(form.get(), "IdleHint")->text();
    // The channel count in the hint comes from the driver's constant as well.
    QVERIFY2(hint.contains(QStringLiteral("all %1 channels").arg(KVX_AD_CHANNELS)), qPrintable(hint));
}

void TestAnalogCalibration::closingTheWindowEndsCalibration_data()
{
    QTest::addColumn<QString>("how");
    // Escape, which presses Done, is pressed in a real window (realwindow_analogsettings).
    QTest::newRow("Done") << "Done";
    QTest::newRow("close box") << "close box";
}

// Closing the window that shows the readings ends calibration as Stop does, and the panel
// opens again ready to start.
void TestAnalogCalibration::closingTheWindowEndsCalibration()
{
    QFETCH(QString, how);
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    QWidget *popup = openCalibrationPanel(*form);
    QVERIFY(popup);
    TSetupSupporter *support = form->supporter();
    // Collects any message box; ending by closing must show none.
    ScriptedMessageBoxes boxes;
    form->startButton()->click();
    // One pass is run at once, so that calibration is under way before the window is closed.
    tick(support);
    QVERIFY(support->calibrating());
    QVERIFY(form->idleHint()->isHidden());

    if (how == QLatin1String("Done")) {
        auto *done = popup->findChild<QPushButton *>(QStringLiteral("DoneButton"));
        QVERIFY(done);
        done->click();
    } else {
        // close() takes the same path as the window's close box.
        popup->close();
    }
    QVERIFY(popup->isHidden());
    QVERIFY(!support->calibrating());
    QVERIFY(!support->timerRunning());
    QCOMPARE(form->startButton()->text(), QStringLiteral("Start"));
    // The click handler goes back to StartButtonClick, so the next click starts a new calibration.
    QCOMPARE(tk::clickHandler(form->startButton()).handlerName(), QByteArray("StartButtonClick"));

    // Opening the panel again gives back the same popup widget rather than a new one.
    QCOMPARE(openCalibrationPanel(*form), popup);
    QCOMPARE(form->startButton()->text(), QStringLiteral("Start"));
    QVERIFY(!form->idleHint()->isHidden());
    QVERIFY(boxes.shown().isEmpty());
}

void TestAnalogCalibration::chosenCardIsCalibrated_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("chosen");
    QTest::newRow("one card") << 1 << 0;
    QTest::newRow("three cards, the first") << 3 << 0;
    QTest::newRow("three cards, the third") << 3 << 2;
}

void TestAnalogCalibration::chosenCardIsCalibrated()
{
    QFETCH(int, cards);
    QFETCH(int, chosen);
    qputenv("KVXWDM_SIM_CARDS", QByteArray::number(cards));
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    QVERIFY(openCalibrationPanel(*form));
    // A choice of card offered on the calibration panel; it is checked against the card lines
    // below.
    QComboBox *choice = form->cardChoice();
    QVERIFY(choice && choice->isVisible());
    QStringList offered;
    for (int i = 0; i < choice->count(); ++i)
        offered << choice->itemText(i);
    QStringList lines;
    for (int card = 0; card < cards; ++card)
        lines << form->SetSupGetCardString(form->supporter(), card);
    // The cards as the installed-cards window lists them, each named as simulated.
    QCOMPARE(offered, lines);
    for (const QString &line : std::as_const(offered))
        QVERIFY2(line.endsWith(QLatin1String(" (simulated)")), qPrintable(line));
    QCOMPARE(choice->currentIndex(), 0);
    // The choice is enabled only when there is more than one card to choose from.
    QCOMPARE(choice->isEnabled(), cards > 1);

    // The card is chosen before Start, so the first pass reads that card.
    choice->setCurrentIndex(chosen);
    ScriptedMessageBoxes boxes;
    form->startButton()->click();
    tick(form->supporter());
    // Channel 0's level differs from card to card by far more than it drifts between two reads.
    const QString text = channelText(form->channelList(), 0);
    // Takes the raw count inside the parentheses: "+1.234 V (2550)" becomes "2550)" after the '('
    // and then "2550" once the last character is dropped.
    const int shown = text.section(QLatin1Char('('), 1).chopped(1).toInt();
    // The shown count has to be within 4 of a direct driver read of the chosen card's channel 0,
    // and more than 16 away from every other card's.
    QVERIFY2(qAbs(shown - int(llkvxwdm::RelInPort(chosen, KVX_AD_CHANNEL_OFFSET(0)))) <= 4, qPrintable(text));
    for (int other = 0; other < cards; ++other) {
        if (other != chosen)
            QVERIFY2(qAbs(shown - int(llkvxwdm::RelInPort(other, KVX_AD_CHANNEL_OFFSET(0)))) > 16, qPrintable(text));
    }
    QVERIFY(boxes.shown().isEmpty());
}

void TestAnalogCalibration::voltsFollowTheInputRange_data()
{
    QTest::addColumn<InputRange>("range");
    // One row per range, named after the range.
    for (InputRange range : inputRanges())
        QTest::newRow(inputRangeName(range).toLatin1()) << range;
}

void TestAnalogCalibration::voltsFollowTheInputRange()
{
    QFETCH(InputRange, range);
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    QComboBox *choice = form->rangeChoice();
    QVERIFY(choice);
    QStringList offered;
    for (int i = 0; i < choice->count(); ++i)
        offered << choice->itemText(i);
    // The combo lists the ranges in the same order as inputRanges(), which is why indexOf below
    // gives the combo index.
    QCOMPARE(offered, (QStringList{"-10 V to +10 V", "-5 V to +5 V", "0 to 10 V", "0 to 5 V"}));
    QCOMPARE(choice->currentIndex(), 0);
    choice->setCurrentIndex(int(inputRanges().indexOf(range)));
    // Choosing an entry in the combo is enough to change the form's input range.
    QCOMPARE(form->inputRange(), range);

    ScriptedMessageBoxes boxes;
    form->startButton()->click();
    tick(form->supporter());
    for (int channel = 0; channel < 16; ++channel) {
        const QString text = channelText(form->channelList(), channel);
        const quint16 raw = quint16(text.section(QLatin1Char('('), 1).chopped(1).toInt());
        // Rebuilding the text from the raw count that is shown must give the shown text, which
        // proves each channel was converted with the chosen range.
        QCOMPARE(text, readingText(raw, range));
    }
}

void TestAnalogCalibration::startReadsEveryChannelUntilStop()
{
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    TSetupSupporter *support = form->supporter();
    QListWidget *list = form->channelList();
    QPushButton *button = form->startButton();
    QWidget *hint = form->idleHint();
    ScriptedMessageBoxes boxes;

    // The click itself starts calibration and the timer; no reading has been made yet.
    button->click();
    QCOMPARE(button->text(), QStringLiteral("Stop"));
    QVERIFY(support->calibrating());
    QVERIFY(support->timerRunning());

    tick(support);
    for (int channel = 0; channel < 16; ++channel) {
        // Each line starts with "Channel N" and a tab, with N the channel's own number.
        QVERIFY2(list->item(channel)->text().startsWith(QStringLiteral("Channel %1\t").arg(channel)), qPrintable(list->item(channel)->text()));
        QVERIFY2(isReading(channelText(list, channel)), qPrintable(list->item(channel)->text()));
    }
    QVERIFY(hint->isHidden());
    // The timer goes on reading, and the simulated readings drift from pass to pass.
    const QStringList first = lines(list);
    // The real timer is left to run, and within 5 seconds at least one line has to change.
    QTRY_VERIFY_WITH_TIMEOUT(lines(list) != first, 5000);
    QVERIFY(hint->isHidden());

    button->click();
    QCOMPARE(button->text(), QStringLiteral("Start"));
    QVERIFY(!support->calibrating());
    QVERIFY(!support->timerRunning());
    QVERIFY(!hint->isHidden());
    const QStringList stopped = lines(list);
    // After Stop the lines stay the same for 250 ms, so the timer no longer updates them.
    QTest::qWait(250);
    QCOMPARE(lines(list), stopped);

    // And Start again.
    button->click();
    QCOMPARE(button->text(), QStringLiteral("Stop"));
    QVERIFY(support->calibrating());
    QVERIFY(boxes.shown().isEmpty());
}

void TestAnalogCalibration::failingChannelsLetTheOthersGoOn_data()
{
    QTest::addColumn<QList<int>>("failing");
    QTest::newRow("channel 3") << QList<int>{3};
    QTest::newRow("first and last") << QList<int>{0, 15};
    // Every channel but 7 fails, and the one channel left still gives a reading.
    QTest::newRow("all but one") << QList<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15};
}

void TestAnalogCalibration::failingChannelsLetTheOthersGoOn()
{
    QFETCH(QList<int>, failing);
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    // Failures are set on the form's reader, not on the driver, so the driver itself keeps
    // answering.
    for (int channel : failing)
        form->reader().setChannelFails(channel);
    TSetupSupporter *support = form->supporter();
    ScriptedMessageBoxes boxes;
    form->startButton()->click();
    tick(support);
    // A second pass shows that failing channels do not stop later passes, and the other channels
    // still read.
    tick(support);
    for (int channel = 0; channel < 16; ++channel) {
        const QString text = channelText(form->channelList(), channel);
        if (failing.contains(channel))
            QCOMPARE(text, QStringLiteral("no reading"));
        else
            QVERIFY2(isReading(text), qPrintable(text));
    }
    // A partial failure shows no message box, and calibration goes on.
    QVERIFY(boxes.shown().isEmpty());
    QVERIFY(support->calibrating());
    QCOMPARE(form->startButton()->text(), QStringLiteral("Stop"));
}

void TestAnalogCalibration::totalFailure_data()
{
    QTest::addColumn<int>("cause");
    QTest::addColumn<int>("answer");
    // The answer is what the scripted box returns: Cancel ends calibration and Retry keeps it
    // going.
    QTest::newRow("told: cancel") << int(ReaderTold) << tk::IDCANCEL;
    QTest::newRow("told: retry") << int(ReaderTold) << tk::IDRETRY;
    QTest::newRow("every channel told") << int(EveryChannelTold) << tk::IDCANCEL;
    QTest::newRow("no card") << int(NoCard) << tk::IDCANCEL;
    QTest::newRow("no card: retry") << int(NoCard) << tk::IDRETRY;
    QTest::newRow("card does not answer") << int(CardDoesNotAnswer) << tk::IDCANCEL;
}

void TestAnalogCalibration::totalFailure()
{
    QFETCH(int, cause);
    QFETCH(int, answer);
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    // Each cause is set up after the form is built and before Start, so only the calibration pass
    // meets it.
    switch (FailureCause(cause)) {
    case ReaderTold: form->reader().setTotalFailure(true); break;
    case EveryChannelTold:
        for (int channel = 0; channel < 16; ++channel)
            form->reader().setChannelFails(channel);
        break;
    case NoCard: qputenv("KVXWDM_SIM_CARDS", "0"); break;
    case CardDoesNotAnswer: qputenv("KVXWDM_SIM_TOTAL_FAILURE", "1"); break;
    }
    TSetupSupporter *support = form->supporter();
    QPushButton *button = form->startButton();
    QWidget *hint = form->idleHint();
    // The scripted boxes answer the first box with the row's answer.
    ScriptedMessageBoxes boxes({answer});
    button->click();
    tick(support);

    // One failing pass shows exactly one box, under the "Total A/D failure" caption.
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown()[0].caption, QStringLiteral("Total A/D failure"));
    for (int channel = 0; channel < 16; ++channel)
        QCOMPARE(channelText(form->channelList(), channel), QStringLiteral("no reading"));
    if (answer == tk::IDRETRY) {
        QVERIFY(support->calibrating());
        QVERIFY(support->timerRunning());
        QCOMPARE(button->text(), QStringLiteral("Stop"));
        // Pending events are processed before the hint is checked.
        QCoreApplication::processEvents();
        QVERIFY(hint->isHidden());
    } else {
        QVERIFY(!support->calibrating());
        QVERIFY(!support->timerRunning());
        QCOMPARE(button->text(), QStringLiteral("Start"));
        // After Cancel the button's handler is StartButtonClick again, so the next click starts a
        // fresh calibration.
        QCOMPARE(tk::clickHandler(button).handlerName(), QByteArray("StartButtonClick"));
        // The hint comes back once the pass that ended it is over.
        QTRY_VERIFY(!hint->isHidden());
    }
}

QTEST_MAIN(TestAnalogCalibration)
#include "tst_analogsettings_calibration.moc"
