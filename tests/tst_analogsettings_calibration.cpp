// AnalogSettings with its card: the installed cards and the A/D calibration through the
// simulated card driver, the texts made of what the driver says, and the command line that
// makes channels fail.

#include "driver/llkvxwdm.h"
#include "examples/analogsettings/analogform.h"
#include "examples/analogsettings/analogoptions.h"
#include "examples/analogsettings/analogtext.h"
#include "setupctrls/pciform.h"
#include "setupctrls/setupsupporter.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/clickhandler.h"
#include "toolkit/componentnames.h"
#include "toolkit/menuitem.h"
#include "toolkit/message.h"
#include "toolkit/messagewindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

void tick(TSetupSupporter *supporter)
{
    tk::Message message;
    message.msg = tk::WM_TIMER;
    message.wParam = TSetupSupporter::TimerId;
    supporter->WndProc(message);
}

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
    return list->item(channel)->text().section(QLatin1Char('\t'), 1);
}

bool isReading(const QString &text)
{
    static const QRegularExpression reading(QStringLiteral(R"(^[+-]\d{1,2}\.\d{3} V \(\d{1,4}\)$)"));
    return reading.match(text).hasMatch();
}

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

const char *const SimulationVariables[] = {"KVXWDM_SIM_CARDS", "KVXWDM_SIM_FAIL_CHANNEL", "KVXWDM_SIM_TOTAL_FAILURE"};

enum FailureCause { ReaderTold, EveryChannelTold, NoCard, CardDoesNotAnswer };

} // namespace

Q_DECLARE_METATYPE(KvxCardInfo)

class TestAnalogCalibration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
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
    void startReadsEveryChannelUntilStop();
    void failingChannelsLetTheOthersGoOn_data();
    void failingChannelsLetTheOthersGoOn();
    void totalFailure_data();
    void totalFailure();
};

void TestAnalogCalibration::initTestCase()
{
    analogSettingsProgram().registerClasses();
    for (const char *name : SimulationVariables)
        qunsetenv(name);
    // The program's tests run with the simulated driver of the build tree.
    llkvxwdm::LoadDriverLibrary();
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
    QTest::newRow("first card") << 0 << cardInfo(2, 4, 0xD000, 16, "NVA-1616", 9)
                                << "NVA-1616 #1: bus 2, slot 4, base D000h, IRQ 16";
    QTest::newRow("short base, counted from 1") << 2 << cardInfo(0, 11, 0x300, 5, "NVA-1616", 9)
                                                << "NVA-1616 #3: bus 0, slot 11, base 300h, IRQ 5";
    QTest::newRow("no model: the card name") << 0 << cardInfo(1, 1, 0xE000, 9, "", 1)
                                             << "Card #1: bus 1, slot 1, base E000h, IRQ 9";
    QTest::newRow("model fills its field") << 0 << cardInfo(1, 1, 0xE000, 9, "ABCDEFGHIJKLMNOPQRST", 16)
                                           << "ABCDEFGHIJKLMNOP #1: bus 1, slot 1, base E000h, IRQ 9";
    QTest::newRow("model with a placeholder") << 0 << cardInfo(1, 1, 0xE000, 9, "X%2Y", 5)
                                              << "X%2Y #1: bus 1, slot 1, base E000h, IRQ 9";
}

void TestAnalogCalibration::cardLineFromItsInfo()
{
    QFETCH(int, card);
    QFETCH(KvxCardInfo, info);
    QFETCH(QString, line);
    QCOMPARE(cardInfoLine(card, info, QStringLiteral("Card")), line);
}

void TestAnalogCalibration::readingAsText_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("text");
    QTest::newRow("bottom of the range") << 0 << "-10.000 V (0)";
    QTest::newRow("one step below zero") << 2047 << "-0.005 V (2047)";
    QTest::newRow("zero") << 2048 << "+0.000 V (2048)";
    QTest::newRow("one step above zero") << 2049 << "+0.005 V (2049)";
    QTest::newRow("top of the range") << 4095 << "+9.995 V (4095)";
    QTest::newRow("beyond the converter") << 4096 << "no reading";
    QTest::newRow("no reading") << int(KVX_AD_NO_READING) << "no reading";
}

void TestAnalogCalibration::readingAsText()
{
    QFETCH(int, raw);
    QFETCH(QString, text);
    QCOMPARE(readingText(quint16(raw)), text);
    QCOMPARE(readingVolts(quint16(raw)).has_value(), text != QLatin1String("no reading"));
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
    QTest::newRow("two channels, one twice") << QStringList{"--fail-channel", "3", "--fail-channel=15", "--fail-channel", "3"}
                                             << true << 0 << QList<int>{3, 15} << false << "";
    QTest::newRow("total failure") << QStringList{"--total-failure"} << true << 0 << QList<int>{} << true << "";
    QTest::newRow("help") << QStringList{"--help"} << false << 0 << QList<int>{} << false << "--total-failure";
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
    const AnalogOptions::Parsed parsed = AnalogOptions::parse(QStringList{QStringLiteral("AnalogSettings")} + arguments);
    QCOMPARE(parsed.run, run);
    QCOMPARE(parsed.status, status);
    QCOMPARE(parsed.options.failingChannels, failing);
    QCOMPARE(parsed.options.totalFailure, total);
    const QString text = parsed.output + parsed.error;
    QVERIFY2(text.contains(said), qPrintable(text));
    // Help goes to the standard output, errors to the error output.
    QCOMPARE(parsed.output.isEmpty(), run || status != 0);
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
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../examples/analogsettings/AnalogSettings"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")})
        environment.remove(name);
    QProcess analog;
    analog.setProcessEnvironment(environment);
    analog.start(program, arguments);
    QVERIFY(analog.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(analog.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(analog.readAllStandardError());
    QCOMPARE(analog.exitStatus(), QProcess::NormalExit);
    QCOMPARE(analog.exitCode(), status);
    QVERIFY2(output.isEmpty() ? out.isEmpty() : out.contains(output), qPrintable(out));
    QVERIFY2(error.isEmpty() ? err.isEmpty() : err.contains(error), qPrintable(err));
}

void TestAnalogCalibration::cardLinesComeFromTheDriver()
{
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    QCOMPARE(form->SetSupGetCardString(form->supporter(), 0), QStringLiteral("NVA-1616 #1: bus 2, slot 4, base D000h, IRQ 16"));
    QCOMPARE(form->SetSupGetCardString(form->supporter(), 1), QStringLiteral("NVA-1616 #2: bus 2, slot 5, base D100h, IRQ 17"));
    // A card the driver does not know: still a line, without the details.
    QCOMPARE(form->SetSupGetCardString(form->supporter(), 7), QStringLiteral("NVA-1616 #8"));
}

void TestAnalogCalibration::cardsWindowListsTheSimulatedCards_data()
{
    QTest::addColumn<QByteArray>("cards");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("title");
    QTest::newRow("three") << QByteArray("3")
                           << "NVA-1616 #1: bus 2, slot 4, base D000h, IRQ 16\n"
                              "NVA-1616 #2: bus 2, slot 5, base D100h, IRQ 17\n"
                              "NVA-1616 #3: bus 2, slot 6, base D200h, IRQ 18"
                           << "NVA-1616 Series Settings Program";
    QTest::newRow("none") << QByteArray("0") << "No Card Found" << "No NVA-1616 Series Card Found";
}

void TestAnalogCalibration::cardsWindowListsTheSimulatedCards()
{
    QFETCH(QByteArray, cards);
    QFETCH(QString, memo);
    QFETCH(QString, title);
    qputenv("KVXWDM_SIM_CARDS", cards);
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    form->show();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(form.get(), &activate);
    TSetupSupporter *support = form->supporter();
    QVERIFY(support->pciForm());
    QCOMPARE(support->pciForm()->PCIMemo->toPlainText(), memo);
    QCOMPARE(support->headerLabel()->text(), title);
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
    QVERIFY(!hint->isHidden());

    // The supporter reaches them through the one entry the form gave it.
    const QVector<TChannelControl> &entries = form->supporter()->channelControls();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].ChannelList->data(), list);
    QCOMPARE(entries[0].ChannelButton->data(), start);
    QCOMPARE(entries[0].HideControl->data(), hint);

    // Opened from its menu, the group's popup carries them, list and button showing.
    form->showAsDesigned();
    renderOnce(*form);
    auto *item = tk::findComponent<TMenuItem>(form.get(), QStringLiteral("ADCalibration1"));
    QVERIFY(item);
    item->click();
    QTRY_VERIFY(list->isVisible());
    QVERIFY(start->isVisible() && hint->isVisible());
    QVERIFY(list->window() != form.get());
    QVERIFY(list->window()->geometry().contains(start->mapToGlobal(start->rect().bottomRight())));
}

void TestAnalogCalibration::startReadsEveryChannelUntilStop()
{
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    TSetupSupporter *support = form->supporter();
    QListWidget *list = form->channelList();
    QPushButton *button = form->startButton();
    QWidget *hint = form->idleHint();
    ScriptedMessageBoxes boxes;

    button->click();
    QCOMPARE(button->text(), QStringLiteral("Stop"));
    QVERIFY(support->calibrating());
    QVERIFY(support->timerRunning());

    tick(support);
    for (int channel = 0; channel < 16; ++channel) {
        QVERIFY2(list->item(channel)->text().startsWith(QStringLiteral("Channel %1\t").arg(channel)), qPrintable(list->item(channel)->text()));
        QVERIFY2(isReading(channelText(list, channel)), qPrintable(list->item(channel)->text()));
    }
    QVERIFY(hint->isHidden());
    // The timer goes on reading, and the simulated readings drift from pass to pass.
    const QStringList first = lines(list);
    QTRY_VERIFY_WITH_TIMEOUT(lines(list) != first, 5000);
    QVERIFY(hint->isHidden());

    button->click();
    QCOMPARE(button->text(), QStringLiteral("Start"));
    QVERIFY(!support->calibrating());
    QVERIFY(!support->timerRunning());
    QVERIFY(!hint->isHidden());
    const QStringList stopped = lines(list);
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
    QTest::newRow("all but one") << QList<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15};
}

void TestAnalogCalibration::failingChannelsLetTheOthersGoOn()
{
    QFETCH(QList<int>, failing);
    std::unique_ptr<TAnalogForm> form = createMainForm<TAnalogForm>(analogSettingsProgram());
    for (int channel : failing)
        form->reader().setChannelFails(channel);
    TSetupSupporter *support = form->supporter();
    ScriptedMessageBoxes boxes;
    form->startButton()->click();
    tick(support);
    tick(support);
    for (int channel = 0; channel < 16; ++channel) {
        const QString text = channelText(form->channelList(), channel);
        if (failing.contains(channel))
            QCOMPARE(text, QStringLiteral("no reading"));
        else
            QVERIFY2(isReading(text), qPrintable(text));
    }
    QVERIFY(boxes.shown().isEmpty());
    QVERIFY(support->calibrating());
    QCOMPARE(form->startButton()->text(), QStringLiteral("Stop"));
}

void TestAnalogCalibration::totalFailure_data()
{
    QTest::addColumn<int>("cause");
    QTest::addColumn<int>("answer");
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
    ScriptedMessageBoxes boxes({answer});
    button->click();
    tick(support);

    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown()[0].caption, QStringLiteral("Total A/D failure"));
    for (int channel = 0; channel < 16; ++channel)
        QCOMPARE(channelText(form->channelList(), channel), QStringLiteral("no reading"));
    if (answer == tk::IDRETRY) {
        QVERIFY(support->calibrating());
        QVERIFY(support->timerRunning());
        QCOMPARE(button->text(), QStringLiteral("Stop"));
        QCoreApplication::processEvents();
        QVERIFY(hint->isHidden());
    } else {
        QVERIFY(!support->calibrating());
        QVERIFY(!support->timerRunning());
        QCOMPARE(button->text(), QStringLiteral("Start"));
        QCOMPARE(tk::clickHandler(button).handlerName(), QByteArray("StartButtonClick"));
        // The hint comes back once the pass that ended it is over.
        QTRY_VERIFY(!hint->isHidden());
    }
}

QTEST_MAIN(TestAnalogCalibration)
#include "tst_analogsettings_calibration.moc"
