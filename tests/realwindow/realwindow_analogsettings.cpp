// AnalogSettings as a user meets it, in a real window on a virtual display with a window
// manager: the installed-cards window with three cards and with none, and the A/D calibration
// opened from its menu and driven with the pointer, through the simulated card driver. The
// failure box is the real one: it runs its own modal loop, so what answers it is armed before
// the click that leads to it and runs inside that loop.

#include "analogform.h"
#include "application.h"
#include "helpform.h"
#include "mainmenu.h"
#include "menuitem.h"
#include "pciform.h"
#include "setupsupporter.h"

#include "realpointer.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// What the screen shows. REALWINDOW_GRABBER may name a program that saves the screen to the
// file it is given, for displays where grabbing from inside the program misses windows.
void snapshot(const QString &name)
{
    QTest::qWait(200);
    const QString file = name + QStringLiteral(".png");
    const QString grabber = qEnvironmentVariable("REALWINDOW_GRABBER");
    if (grabber.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    else
        QProcess::execute(grabber, {file});
}

QStringList lines(const QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

bool everyLineReads(const QListWidget *list, const QList<int> &failing = {})
{
    for (int channel = 0; channel < list->count(); ++channel) {
        const QString text = list->item(channel)->text().section(QLatin1Char('\t'), 1);
        const bool reads = text.endsWith(QLatin1Char(')')) && text.contains(QLatin1String(" V ("));
        if (reads == failing.contains(channel))
            return false;
        if (!reads && text != QLatin1String("no reading"))
            return false;
    }
    return list->count() == 16;
}

// Waits, inside whatever event loop runs, for a message box to be shown and exposed, then
// hands it to the action once.
void whenBoxShows(const std::function<void(QMessageBox *)> &action)
{
    auto *poll = new QTimer;
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->isActiveWindow())
            return;
        poll->stop();
        poll->deleteLater();
        QTest::qWait(200);
        action(box);
    });
    poll->start();
}

std::unique_ptr<TAnalogForm> startForm()
{
    std::unique_ptr<tk::LayoutMainWindow> created = analogSettingsProgram().createMainForm();
    std::unique_ptr<TAnalogForm> form(qobject_cast<TAnalogForm *>(created.release()));
    tk::Application::setMainForm(form.get());
    form->showAsDesigned();
    return form;
}

// The help window opens by itself shortly after the start; its close box puts it away (its
// Start button, which Escape presses too, would begin the tour).
void dismissHelp(TSetupSupporter *support)
{
    QTRY_VERIFY(support->helpForm() && support->helpForm()->isVisible());
    QTRY_VERIFY(support->helpForm()->isActiveWindow());
    xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
    QTRY_VERIFY(support->helpForm()->isHidden());
}

} // namespace

class TestRealWindowAnalogSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noCardFound();
    void threeCardsListedAtOnce();
    void calibrationOpensFromItsMenuAndReads();
    void failingChannelLetsCalibrationGoOn();
    void totalFailureRetriesThenCancels();
    void closingTheWindowEndsCalibration();

private:
    std::unique_ptr<TAnalogForm> m_form;
};

void TestRealWindowAnalogSettings::initTestCase()
{
    analogSettingsProgram().registerClasses();
    xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
}

void TestRealWindowAnalogSettings::cleanupTestCase()
{
    m_form.reset();
    tk::Application::setMainForm(nullptr);
}

void TestRealWindowAnalogSettings::noCardFound()
{
    // The simulated driver reads its settings at each call: the start-up counts none.
    qputenv("KVXWDM_SIM_CARDS", "0");
    std::unique_ptr<TAnalogForm> form = startForm();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    TSetupSupporter *support = form->supporter();
    QTRY_VERIFY(support->pciForm() && support->pciForm()->isVisible());
    QCOMPARE(support->pciForm()->PCIMemo->toPlainText(), QStringLiteral("No Card Found"));
    QCOMPARE(support->headerLabel()->text(), QStringLiteral("No NVA-1616 Series Card Found"));
    dismissHelp(support);
    QTest::qWait(300);
    snapshot(QStringLiteral("realwindow-analog-nocard"));
    tk::Application::setMainForm(nullptr);
    qunsetenv("KVXWDM_SIM_CARDS");
}

void TestRealWindowAnalogSettings::threeCardsListedAtOnce()
{
    qputenv("KVXWDM_SIM_CARDS", "3");
    m_form = startForm();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    TSetupSupporter *support = m_form->supporter();
    // The window is there at once, before the help window, with a line per card.
    QTRY_VERIFY(support->pciForm() && support->pciForm()->isVisible());
    const QStringList cards = support->pciForm()->PCIMemo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(cards, (QStringList{"#1 at D000h, bus 2, slot 4 (simulated)", "#2 at D100h, bus 2, slot 5 (simulated)",
                                 "#3 at D200h, bus 2, slot 6 (simulated)"}));
    QCOMPARE(support->pciForm()->windowTitle(), QStringLiteral("NVA-1616 Cards installed"));
    QCOMPARE(support->headerLabel()->text(), QStringLiteral("NVA-1616 Series Settings Program"));
    TMenuItem *file = m_form->mainMenu()->item(0);
    QCOMPARE(file->item(0)->caption(), QStringLiteral("Display NVA-1616 Cards Installed"));
    QCOMPARE(file->item(1)->caption(), QStringLiteral("E&xit"));
    dismissHelp(support);
    QVERIFY(support->helpForm()->HelpRich->toPlainText().contains(
        QStringLiteral("To see a list of NVA-1616 cards installed, click \"Display NVA-1616 Cards Installed\" under "
                       "the File menu.")));
    QTest::qWait(300);
    snapshot(QStringLiteral("realwindow-analog-cards"));
    qunsetenv("KVXWDM_SIM_CARDS");

    // Close puts the list away; the File menu's first command brings it back.
    clickAt(centreOf(support->pciForm()->CloseButton));
    QTRY_VERIFY(support->pciForm()->isHidden());
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(m_form->winId())});
    QTRY_VERIFY(m_form->isActiveWindow());
    xdotool({QStringLiteral("key"), QStringLiteral("alt+f")});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QTRY_VERIFY(support->pciForm()->isVisible());
    clickAt(centreOf(support->pciForm()->CloseButton));
    QTRY_VERIFY(support->pciForm()->isHidden());
}

void TestRealWindowAnalogSettings::calibrationOpensFromItsMenuAndReads()
{
    QVERIFY(m_form);
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(m_form->winId())});
    QTRY_VERIFY(m_form->isActiveWindow());
    xdotool({QStringLiteral("key"), QStringLiteral("alt+c")});
    xdotool({QStringLiteral("key"), QStringLiteral("a")});
    QListWidget *list = m_form->channelList();
    QPushButton *button = m_form->startButton();
    QWidget *hint = m_form->idleHint();
    QTRY_VERIFY(list->isVisible());
    QTRY_VERIFY(list->window()->isActiveWindow());
    QVERIFY(button->isVisible() && hint->isVisible());
    QCOMPARE(list->count(), 16);
    QCOMPARE(button->text(), QStringLiteral("Start"));

    TSetupSupporter *support = m_form->supporter();
    clickAt(centreOf(button));
    QTRY_COMPARE(button->text(), QStringLiteral("Stop"));
    QVERIFY(support->calibrating());
    QTRY_VERIFY(everyLineReads(list));
    QVERIFY(!hint->isVisible());
    // The readings keep coming, and they drift.
    const QStringList first = lines(list);
    QTRY_VERIFY_WITH_TIMEOUT(lines(list) != first, 5000);
    QTest::qWait(200);
    snapshot(QStringLiteral("realwindow-analog-calibrating"));

    clickAt(centreOf(button));
    QTRY_COMPARE(button->text(), QStringLiteral("Start"));
    QVERIFY(!support->calibrating());
    QVERIFY(hint->isVisible());
    const QStringList stopped = lines(list);
    QTest::qWait(300);
    QCOMPARE(lines(list), stopped);

    clickAt(centreOf(button));
    QTRY_COMPARE(button->text(), QStringLiteral("Stop"));
    QVERIFY(support->calibrating());
    clickAt(centreOf(button));
    QTRY_COMPARE(button->text(), QStringLiteral("Start"));
}

void TestRealWindowAnalogSettings::failingChannelLetsCalibrationGoOn()
{
    QVERIFY(m_form);
    QListWidget *list = m_form->channelList();
    QPushButton *button = m_form->startButton();
    QVERIFY(button->isVisible());
    m_form->reader().setChannelFails(3);
    clickAt(centreOf(button));
    QTRY_VERIFY(everyLineReads(list, {3}));
    QTest::qWait(500);
    QVERIFY(m_form->supporter()->calibrating());
    QVERIFY(everyLineReads(list, {3}));
    QVERIFY(!QApplication::activeModalWidget());
    snapshot(QStringLiteral("realwindow-analog-failchannel"));
    clickAt(centreOf(button));
    QTRY_COMPARE(button->text(), QStringLiteral("Start"));
    m_form->reader().setChannelFails(3, false);
}

void TestRealWindowAnalogSettings::totalFailureRetriesThenCancels()
{
    QVERIFY(m_form);
    TSetupSupporter *support = m_form->supporter();
    QPushButton *button = m_form->startButton();
    QWidget *hint = m_form->idleHint();
    m_form->reader().setTotalFailure(true);

    QStringList seen;
    bool calibratingWhileOpen = true;
    bool hintWhileOpen = false;
    // First box: Retry with the pointer; the next pass brings the box back, and Return takes
    // its default button, Cancel. While a box is open, the button still reads Stop and the
    // hint stays away.
    whenBoxShows([&](QMessageBox *box) {
        seen << box->windowTitle() + QLatin1Char('|') + box->text();
        calibratingWhileOpen = support->calibrating();
        snapshot(QStringLiteral("realwindow-analog-totalfailure"));
        hintWhileOpen = hint->isVisible() || button->text() != QLatin1String("Stop");
        whenBoxShows([&](QMessageBox *again) {
            seen << again->windowTitle();
            hintWhileOpen = hintWhileOpen || hint->isVisible();
            QCOMPARE(again->defaultButton(), again->button(QMessageBox::Cancel));
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        });
        clickAt(centreOf(box->button(QMessageBox::Retry)));
    });
    clickAt(centreOf(button));
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, 15000);
    QCOMPARE(seen[0], QStringLiteral("Total A/D failure|Total A/D failure. The card may not be installed, or it may be "
                                     "installed at a different base address."));
    QCOMPARE(seen[1], QStringLiteral("Total A/D failure"));
    QVERIFY(!calibratingWhileOpen);
    QVERIFY(!hintWhileOpen);
    QTRY_COMPARE(button->text(), QStringLiteral("Start"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!support->calibrating());
    QVERIFY(!support->timerRunning());
    QTRY_VERIFY(hint->isVisible());
    QTest::qWait(300);
    QCOMPARE(seen.size(), 2);
    m_form->reader().setTotalFailure(false);
}

// Escape and Done put the readings away, and calibration ends with them; the panel opens again
// ready to start. The second card is chosen from the card list with the pointer on the way.
void TestRealWindowAnalogSettings::closingTheWindowEndsCalibration()
{
    QVERIFY(m_form);
    TSetupSupporter *support = m_form->supporter();
    QListWidget *list = m_form->channelList();
    QPushButton *button = m_form->startButton();
    const auto openPanel = [&] {
        if (list->isVisible())
            return;
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(m_form->winId())});
        QTRY_VERIFY(m_form->isActiveWindow());
        xdotool({QStringLiteral("key"), QStringLiteral("alt+c")});
        QTRY_VERIFY(QApplication::activePopupWidget());
        xdotool({QStringLiteral("key"), QStringLiteral("a")});
        QTRY_VERIFY(list->isVisible());
        QTRY_VERIFY(list->window()->isActiveWindow());
    };
    openPanel();

    QComboBox *cards = m_form->cardChoice();
    QVERIFY(cards->isEnabled() && cards->count() >= 2);
    clickAt(centreOf(cards));
    QTRY_VERIFY(cards->view()->isVisible());
    QAbstractItemView *view = cards->view();
    const QRect second = view->visualRect(view->model()->index(1, 0));
    clickAt(view->viewport()->mapToGlobal(second.center()));
    QTRY_COMPARE(cards->currentIndex(), 1);
    QCOMPARE(m_form->reader().card(), 1);
    QVERIFY2(cards->currentText().endsWith(QLatin1String(" (simulated)")), qPrintable(cards->currentText()));

    for (const QString &how : {QStringLiteral("Escape"), QStringLiteral("Done")}) {
        openPanel();
        QWidget *popup = list->window();
        clickAt(centreOf(button));
        QTRY_COMPARE(button->text(), QStringLiteral("Stop"));
        QTRY_VERIFY(everyLineReads(list));
        if (how == QLatin1String("Escape")) {
            QTRY_VERIFY(popup->isActiveWindow());
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        } else {
            auto *done = popup->findChild<QPushButton *>(QStringLiteral("DoneButton"));
            QVERIFY(done);
            clickAt(centreOf(done));
        }
        QTRY_VERIFY(popup->isHidden());
        QVERIFY2(!support->calibrating(), qPrintable(how));
        QVERIFY(!support->timerRunning());
        openPanel();
        QCOMPARE(button->text(), QStringLiteral("Start"));
        QVERIFY(m_form->idleHint()->isVisible());
        QCOMPARE(cards->currentIndex(), 1);
    }
}

QTEST_MAIN(TestRealWindowAnalogSettings)
#include "realwindow_analogsettings.moc"
