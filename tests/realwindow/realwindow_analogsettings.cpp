// AnalogSettings as a user meets it, in a real window on a virtual display with a window
// manager: the installed-cards window with three cards and with none, and the A/D calibration
// opened from its menu and driven with the pointer, through the simulated card driver. The
// failure box is the real one: it runs its own modal loop, so what answers it is armed before
// the click that leads to it and runs inside that loop.

#include "programs/analogsettings/analogform.h"
#include "programs/analogsettings/stripchart.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/helpform.h"
#include "setupctrls/pciform.h"
#include "setupctrls/popupform.h"
#include "setupctrls/setupsupporter.h"
#include "tests/testsupport/realpointer.h"
#include "toolkit/application.h"
#include "toolkit/componentnames.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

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

void whenBoxShows(const std::function<void(QMessageBox *)> &action)
{
    whenModalShows<QMessageBox>(action);
}

// The file dialog that asks where a record goes: the path typed into it with the real
// keyboard, and Return.
void whenFileDialogShows(const QString &path)
{
    whenModalShows<QFileDialog>([path](QFileDialog *) {
        QVERIFY(pressKeys({QStringLiteral("ctrl+a")}));
        QVERIFY(runXdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), path}));
        QVERIFY(pressKeys({QStringLiteral("Return")}));
    });
}

// The rows of a CSV file as Python's csv module reads them.
QJsonArray csvRows(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral(SETTINGS_SOURCE_DIR "/tests/csvrows.py"), path});
    if (!python.waitForFinished(Patience) || python.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object().value(QLatin1String("rows")).toArray();
}

// Waits until the box has closed after what was done to it; closes it itself when it has not
// in time, so that the test can report that.
bool boxCloses(QMessageBox *box)
{
    const QPointer<QMessageBox> watched(box);
    if (QTest::qWaitFor([&watched] { return !watched || !watched->isVisible(); }, Patience))
        return true;
    watched->reject();
    return false;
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
    TRY_VERIFY(support->helpForm() && support->helpForm()->isVisible());
    TRY_VERIFY(support->helpForm()->isActiveWindow());
    QVERIFY(closeByWindowManager(support->helpForm()));
}

} // namespace

class TestRealWindowAnalogSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noCardFound();
    void escapeInTheToursPopupGoesBackToTheHighlight();
    void threeCardsListedAtOnce();
    void cardsWindowComesBackWhereLeft_data();
    void cardsWindowComesBackWhereLeft();
    void calibrationOpensFromItsMenuAndReads();
    void failingChannelLetsCalibrationGoOn();
    void totalFailureRetriesThenCancels();
    void closingTheWindowEndsCalibration();
    void calibrationRecordIsSavedFromTheFileMenu();
    void closingWithAnUnsavedRecordAsks();

private:
    // The calibration panel from its menu, with the keys, ready to start.
    void openCalibrationPanel();

    // File > Display ... Cards Installed, with the keys, from the main window.
    bool showCardList();

    std::unique_ptr<TAnalogForm> m_form;
};

bool TestRealWindowAnalogSettings::showCardList()
{
    return activateWindow(m_form.get()) && openMenu(QStringLiteral("alt+f")) && pressKeys({QStringLiteral("Return")});
}

void TestRealWindowAnalogSettings::initTestCase()
{
    analogSettingsProgram().registerClasses();
    QVERIFY(jumpPointer(QPoint(5, 5)));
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
    QVERIFY(QTest::qWaitForWindowExposed(form.get(), Patience));
    TSetupSupporter *support = form->supporter();
    TRY_VERIFY(support->pciForm() && support->pciForm()->isVisible());
    QCOMPARE(support->pciForm()->PCIMemo->toPlainText(), QStringLiteral("No Card Found"));
    QCOMPARE(support->headerLabel()->text(), QStringLiteral("No NVA-1616 Series Card Found"));
    dismissHelp(support);
    saveSnapshot(QStringLiteral("realwindow-analog-nocard"));
    tk::Application::setMainForm(nullptr);
    qunsetenv("KVXWDM_SIM_CARDS");
}

void TestRealWindowAnalogSettings::threeCardsListedAtOnce()
{
    qputenv("KVXWDM_SIM_CARDS", "3");
    m_form = startForm();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get(), Patience));
    TSetupSupporter *support = m_form->supporter();
    // The window is there at once, before the help window, with a line per card.
    TRY_VERIFY(support->pciForm() && support->pciForm()->isVisible());
    // Where it opens, it leaves the main window's title bar, menu bar and title line free: the
    // user's first click on a menu lands in the menu.
    TPCIForm *list = support->pciForm();
    TRY_VERIFY2(framedOnScreen(list), windowReport(list).constData());
    const QRect keepFree = menuBarAndTitleLine(m_form.get(), support->headerLabel());
    const auto where = [list, keepFree] {
        return QStringLiteral("the cards window at %1, %2 covers the main window down to %3")
            .arg(list->frameGeometry().left())
            .arg(list->frameGeometry().top())
            .arg(keepFree.bottom());
    };
    TRY_VERIFY2(!list->frameGeometry().intersects(keepFree), qPrintable(where()));
    TRY_COMPARE(serverWindow(list).clientTopLeft, list->geometry().topLeft());
    const QStringList cards = support->pciForm()->PCIMemo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(cards, (QStringList{"#1 at D000h, bus 2, slot 4 (simulated)", "#2 at D100h, bus 2, slot 5 (simulated)",
                                 "#3 at D200h, bus 2, slot 6 (simulated)"}));
    QCOMPARE(support->pciForm()->windowTitle(), QStringLiteral("NVA-1616 Cards installed"));
    QCOMPARE(support->headerLabel()->text(), QStringLiteral("NVA-1616 Series Settings Program"));
    TMenuItem *file = m_form->mainMenu()->item(0);
    QCOMPARE(file->item(0)->caption(), QStringLiteral("Display NVA-1616 Cards Installed"));
    QVERIFY(file->item(1)->isSeparator());
    QCOMPARE(file->item(2)->caption(), QStringLiteral("Save Calibration &Record..."));
    QCOMPARE(file->item(3)->caption(), QStringLiteral("E&xit"));
    dismissHelp(support);
    QVERIFY(support->helpForm()->HelpRich->toPlainText().contains(
        QStringLiteral("To see a list of NVA-1616 cards installed, click \"Display NVA-1616 Cards Installed\" under "
                       "the File menu.")));
    saveSnapshot(QStringLiteral("realwindow-analog-cards"));
    qunsetenv("KVXWDM_SIM_CARDS");

    // Close puts the list away; the File menu's first command brings it back.
    QVERIFY(clickAt(centreOf(support->pciForm()->CloseButton)));
    TRY_VERIFY(support->pciForm()->isHidden());
    QVERIFY(showCardList());
    TRY_VERIFY(support->pciForm()->isVisible());
    QVERIFY(clickAt(centreOf(support->pciForm()->CloseButton)));
    TRY_VERIFY(support->pciForm()->isHidden());
}

void TestRealWindowAnalogSettings::cardsWindowComesBackWhereLeft_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QPoint>("drag");
    QTest::newRow("Escape") << QStringLiteral("Escape") << QPoint(150, 110);
    QTest::newRow("Close") << QStringLiteral("Close") << QPoint(-80, 60);
    QTest::newRow("close box") << QStringLiteral("close box") << QPoint(220, 40);
}

void TestRealWindowAnalogSettings::cardsWindowComesBackWhereLeft()
{
    QFETCH(QString, way);
    QFETCH(QPoint, drag);
    QVERIFY(m_form);
    TPCIForm *list = m_form->supporter()->pciForm();
    const auto hide = [&way, list] {
        if (way == QLatin1String("Close"))
            return clickAt(centreOf(list->CloseButton));
        if (way == QLatin1String("close box"))
            return activateWindow(list) && pressKeys({QStringLiteral("alt+F4")});
        return activateWindow(list) && pressKeys({QStringLiteral("Escape")});
    };
    QVERIFY(showCardList());
    TRY_VERIFY2(list->isActiveWindow() && framedOnScreen(list), windowReport(list).constData());
    QVERIFY(dragWindowBy(list, drag));
    const QRect left = list->frameGeometry();
    for (int round = 0; round < 2; ++round) {
        QVERIFY(hide());
        TRY_VERIFY(list->isHidden());
        QVERIFY(showCardList());
        TRY_VERIFY2(list->isActiveWindow() && framedOnScreen(list), windowReport(list).constData());
        TRY_COMPARE(list->frameGeometry(), left);
    }
    QVERIFY(hide());
    TRY_VERIFY(list->isHidden());
}

void TestRealWindowAnalogSettings::escapeInTheToursPopupGoesBackToTheHighlight()
{
    // As a user starts: the cards window opens, then the help window over it; Escape is the
    // help window's Start, which opens the first highlight's popup, and a second Escape closes
    // that popup.
    std::unique_ptr<TAnalogForm> form = startForm();
    QVERIFY(QTest::qWaitForWindowExposed(form.get(), Patience));
    TSetupSupporter *support = form->supporter();
    TRY_VERIFY(support->pciForm() && support->pciForm()->isVisible());
    TRY_VERIFY(support->helpForm() && support->helpForm()->isVisible());
    TRY_VERIFY(support->helpForm()->isActiveWindow());
    QVERIFY(pressKeys({QStringLiteral("Escape")}));
    auto *board = qobject_cast<TBoardImage *>(tk::findComponent(form.get(), QStringLiteral("BoardImage1")));
    QVERIFY(board && board->first());
    TBoardHighlight *first = board->first();
    TRY_VERIFY(first->groupPopup() && first->groupPopup()->isActiveWindow());
    QVERIFY(pressKeys({QStringLiteral("Escape")}));
    TRY_VERIFY(!first->groupPopup()->isVisible());
    const auto focus = [] {
        const QWidget *focused = QApplication::focusWidget();
        const QWidget *active = QApplication::activeWindow();
        return QStringLiteral("the focus is on %1 in %2")
            .arg(focused ? focused->objectName() : QStringLiteral("nothing"),
                 active ? active->objectName() : QStringLiteral("no window"));
    };
    TRY_VERIFY2(form->isActiveWindow() && QApplication::focusWidget() == first, qPrintable(focus()));
    QVERIFY(support->pciForm()->isVisible());
    tk::Application::setMainForm(nullptr);
}

void TestRealWindowAnalogSettings::calibrationOpensFromItsMenuAndReads()
{
    QVERIFY(m_form);
    QVERIFY(activateWindow(m_form.get()));
    QVERIFY(openMenu(QStringLiteral("alt+c")));
    QVERIFY(pressKeys({QStringLiteral("a")}));
    QListWidget *list = m_form->channelList();
    QPushButton *button = m_form->startButton();
    QWidget *hint = m_form->idleHint();
    TRY_VERIFY(list->isVisible());
    TRY_VERIFY(list->window()->isActiveWindow());
    QVERIFY(button->isVisible() && hint->isVisible());
    QCOMPARE(list->count(), 16);
    QCOMPARE(button->text(), QStringLiteral("Start"));

    TSetupSupporter *support = m_form->supporter();
    QVERIFY(clickAt(centreOf(button)));
    TRY_COMPARE(button->text(), QStringLiteral("Stop"));
    QVERIFY(support->calibrating());
    TRY_VERIFY(everyLineReads(list));
    QVERIFY(!hint->isVisible());
    // The readings keep coming, and they drift.
    const QStringList first = lines(list);
    TRY_VERIFY(lines(list) != first);
    saveSnapshot(QStringLiteral("realwindow-analog-calibrating"));

    QVERIFY(clickAt(centreOf(button)));
    TRY_COMPARE(button->text(), QStringLiteral("Start"));
    QVERIFY(!support->calibrating());
    QVERIFY(hint->isVisible());
    // No pass comes after Stop: nothing is left to run one.
    QVERIFY(!support->timerRunning());

    QVERIFY(clickAt(centreOf(button)));
    TRY_COMPARE(button->text(), QStringLiteral("Stop"));
    QVERIFY(support->calibrating());
    QVERIFY(clickAt(centreOf(button)));
    TRY_COMPARE(button->text(), QStringLiteral("Start"));
}

void TestRealWindowAnalogSettings::failingChannelLetsCalibrationGoOn()
{
    QVERIFY(m_form);
    QListWidget *list = m_form->channelList();
    QPushButton *button = m_form->startButton();
    QVERIFY(button->isVisible());
    m_form->reader().setChannelFails(3);
    QVERIFY(clickAt(centreOf(button)));
    TRY_VERIFY(everyLineReads(list, {3}));
    // Later passes come, with the same channel failing and no box in their way.
    const QStringList first = lines(list);
    TRY_VERIFY(lines(list) != first && everyLineReads(list, {3}));
    QVERIFY(m_form->supporter()->calibrating());
    QVERIFY(!QApplication::activeModalWidget());
    saveSnapshot(QStringLiteral("realwindow-analog-failchannel"));
    QVERIFY(clickAt(centreOf(button)));
    TRY_COMPARE(button->text(), QStringLiteral("Start"));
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
        saveSnapshot(QStringLiteral("realwindow-analog-totalfailure"));
        hintWhileOpen = hint->isVisible() || button->text() != QLatin1String("Stop");
        QVERIFY(clickAt(centreOf(box->button(QMessageBox::Retry))));
        QVERIFY2(boxCloses(box), "Retry did not close the box");
        // Looked for only now: until Retry has closed the first box, it is the active one.
        whenBoxShows([&](QMessageBox *again) {
            seen << again->windowTitle();
            hintWhileOpen = hintWhileOpen || hint->isVisible();
            QCOMPARE(again->defaultButton(), again->button(QMessageBox::Cancel));
            QVERIFY(pressKeys({QStringLiteral("Return")}));
            QVERIFY2(boxCloses(again), "Return did not close the box");
        });
    });
    QVERIFY(clickAt(centreOf(button)));
    TRY_COMPARE(seen.size(), 2);
    QCOMPARE(seen[0], QStringLiteral("Total A/D failure|Total A/D failure. The card may not be installed, or it may be "
                                     "installed at a different base address."));
    QCOMPARE(seen[1], QStringLiteral("Total A/D failure"));
    QVERIFY(!calibratingWhileOpen);
    QVERIFY(!hintWhileOpen);
    TRY_COMPARE(button->text(), QStringLiteral("Start"));
    TRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!support->calibrating());
    QVERIFY(!support->timerRunning());
    TRY_VERIFY(hint->isVisible());
    QCOMPARE(seen.size(), 2);
    m_form->reader().setTotalFailure(false);
}

// Escape, Done and the close box put the readings away, and calibration ends with them; the
// panel opens again ready to start. The second card is chosen from the card list with the
// pointer on the way.
void TestRealWindowAnalogSettings::closingTheWindowEndsCalibration()
{
    QVERIFY(m_form);
    TSetupSupporter *support = m_form->supporter();
    QListWidget *list = m_form->channelList();
    QPushButton *button = m_form->startButton();
    const auto openPanel = [&] {
        if (list->isVisible())
            return;
        QVERIFY(runXdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(m_form->winId())}));
        TRY_VERIFY(m_form->isActiveWindow());
        QVERIFY(runXdotool({QStringLiteral("key"), QStringLiteral("alt+c")}));
        TRY_VERIFY(QApplication::activePopupWidget());
        QVERIFY(runXdotool({QStringLiteral("key"), QStringLiteral("a")}));
        TRY_VERIFY(list->isVisible());
        TRY_VERIFY(list->window()->isActiveWindow());
    };
    openPanel();
    if (QTest::currentTestFailed())
        return;

    QComboBox *cards = m_form->cardChoice();
    QVERIFY(cards->isEnabled() && cards->count() >= 2);
    QVERIFY(clickAt(centreOf(cards)));
    TRY_VERIFY(cards->view()->isVisible());
    QAbstractItemView *view = cards->view();
    const QRect second = view->visualRect(view->model()->index(1, 0));
    QVERIFY(clickAt(view->viewport()->mapToGlobal(second.center())));
    TRY_COMPARE(cards->currentIndex(), 1);
    QCOMPARE(m_form->reader().card(), 1);
    QVERIFY2(cards->currentText().endsWith(QLatin1String(" (simulated)")), qPrintable(cards->currentText()));

    for (const QString &how : {QStringLiteral("Escape"), QStringLiteral("Done"), QStringLiteral("close box")}) {
        openPanel();
        if (QTest::currentTestFailed())
            return;
        QWidget *popup = list->window();
        QVERIFY(clickAt(centreOf(button)));
        TRY_COMPARE(button->text(), QStringLiteral("Stop"));
        TRY_VERIFY(everyLineReads(list));
        if (how == QLatin1String("Done")) {
            auto *done = popup->findChild<QPushButton *>(QStringLiteral("DoneButton"));
            QVERIFY(done);
            QVERIFY(clickAt(centreOf(done)));
        } else {
            // Escape, or the window manager's close as from the close box.
            TRY_VERIFY(popup->isActiveWindow());
            QVERIFY(runXdotool({QStringLiteral("key"), how == QLatin1String("Escape") ? QStringLiteral("Escape")
                                                                                   : QStringLiteral("alt+F4")}));
        }
        TRY_VERIFY(popup->isHidden());
        QVERIFY2(!support->calibrating(), qPrintable(how));
        QVERIFY(!support->timerRunning());
        openPanel();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(button->text(), QStringLiteral("Start"));
        QVERIFY(m_form->idleHint()->isVisible());
        QCOMPARE(cards->currentIndex(), 1);
    }
}

void TestRealWindowAnalogSettings::openCalibrationPanel()
{
    QListWidget *list = m_form->channelList();
    if (list->isVisible())
        return;
    QVERIFY(activateWindow(m_form.get()));
    QVERIFY(openMenu(QStringLiteral("alt+c")));
    QVERIFY(pressKeys({QStringLiteral("a")}));
    TRY_VERIFY(list->isVisible());
    TRY_VERIFY(list->window()->isActiveWindow());
}

// Two channels chosen in the list with the pointer, Start, the chart fills, Stop; then File >
// Save Calibration Record... with the keys, the file's name typed into the dialog, and the file
// read back with Python's csv module.
void TestRealWindowAnalogSettings::calibrationRecordIsSavedFromTheFileMenu()
{
    QVERIFY(m_form);
    openCalibrationPanel();
    if (QTest::currentTestFailed())
        return;
    QListWidget *list = m_form->channelList();
    QPushButton *button = m_form->startButton();
    StripChart *chart = m_form->calibrationMonitor()->chart();
    QVERIFY(chart->isVisible());
    QVERIFY(clickAt(list->viewport()->mapToGlobal(list->visualItemRect(list->item(0)).center())));
    QVERIFY(runXdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")}));
    QVERIFY(clickAt(list->viewport()->mapToGlobal(list->visualItemRect(list->item(5)).center())));
    QVERIFY(runXdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")}));
    TRY_COMPARE(chart->shownChannels(), (QList<int>{0, 5}));

    QVERIFY(clickAt(centreOf(button)));
    TRY_COMPARE(button->text(), QStringLiteral("Stop"));
    TRY_VERIFY(chart->passCount() >= 20);
    TRY_COMPARE(m_form->calibrationMonitor()->statisticsTable()->rowCount(), 2);
    saveSnapshot(QStringLiteral("realwindow-analog-record"));
    QVERIFY(clickAt(centreOf(button)));
    TRY_COMPARE(button->text(), QStringLiteral("Start"));
    const CalibrationRecord &record = m_form->calibrationRecord();
    QVERIFY(record.passCount() >= 20);
    QVERIFY(m_form->hasUnsavedRecord());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record.csv"));
    whenFileDialogShows(path);
    QVERIFY(activateWindow(m_form.get()));
    QVERIFY(openMenu(QStringLiteral("alt+f")));
    QVERIFY(pressKeys({QStringLiteral("r")}));
    TRY_VERIFY(QFile::exists(path));
    TRY_VERIFY(!m_form->hasUnsavedRecord());
    TRY_VERIFY(!QApplication::activeModalWidget());

    const QJsonArray rows = csvRows(path);
    QCOMPARE(rows.size(), 1 + 10 + 1 + 17 + 1 + 1 + record.passCount() * 16);
    QCOMPARE(rows[1].toArray()[1].toString(), QStringLiteral("NVA-1616 (simulated)"));
    // The card the list chose before.
    QCOMPARE(record.card().index, m_form->cardChoice()->currentIndex());
    QCOMPARE(rows[2].toArray()[1].toString(), QString::number(record.card().index + 1));
    QCOMPARE(rows[4].toArray()[1].toString(), QString::number(record.card().slot));
    QCOMPARE(rows[5].toArray()[1].toString(), QString::number(record.card().baseAddress, 16).toUpper() + QLatin1Char('h'));
    QCOMPARE(rows[10].toArray()[1].toString(), QString::number(record.passCount()));
    const int first = 1 + 10 + 1 + 17 + 1 + 1;
    for (int pass = 0; pass < record.passCount(); ++pass) {
        for (int channel = 0; channel < 16; ++channel) {
            const QJsonArray row = rows[first + pass * 16 + channel].toArray();
            QCOMPARE(row[3].toString(), QString::number(channel));
            QCOMPARE(row[4].toString(), QString::number(record.raw(pass, channel)));
            QCOMPARE(row[6].toString(), QStringLiteral("ok"));
        }
    }
}

// Closing the main window with a record not saved asks; Cancel keeps the window, Discard lets
// it close. Last, as it closes the window.
void TestRealWindowAnalogSettings::closingWithAnUnsavedRecordAsks()
{
    QVERIFY(m_form);
    openCalibrationPanel();
    if (QTest::currentTestFailed())
        return;
    QPushButton *button = m_form->startButton();
    QVERIFY(clickAt(centreOf(button)));
    TRY_VERIFY(m_form->calibrationRecord().passCount() >= 3);
    QVERIFY(clickAt(centreOf(button)));
    TRY_COMPARE(button->text(), QStringLiteral("Start"));
    QVERIFY(m_form->hasUnsavedRecord());
    // Closing the program's main window would end the test program.
    tk::Application::setMainForm(nullptr);

    for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Discard}) {
        QString asked;
        whenBoxShows([&asked, answer](QMessageBox *box) {
            asked = box->text();
            saveSnapshot(QStringLiteral("realwindow-analog-unsaved"));
            QVERIFY(clickAt(centreOf(box->button(answer))));
            QVERIFY2(boxCloses(box), "the answer did not close the box");
        });
        QVERIFY(activateWindow(m_form.get()));
        QVERIFY(pressKeys({QStringLiteral("alt+F4")}));
        TRY_COMPARE(asked, QStringLiteral("The calibration record has not been saved. Save it before closing?"));
        if (answer == QMessageBox::Cancel) {
            TRY_VERIFY(!QApplication::activeModalWidget());
            QVERIFY(m_form->isVisible());
        } else {
            TRY_VERIFY(m_form->isHidden());
        }
    }
}

QTEST_MAIN(TestRealWindowAnalogSettings)
#include "realwindow_analogsettings.moc"
