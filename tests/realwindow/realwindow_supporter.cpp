// What a user sees first, in a real window on a virtual display with a window manager: the
// title line, the help window that opens by itself, its Start button beginning the tour, and
// the Help menu's two windows, which open clear of the menu bar, come back where the user left
// them and come back from being minimised. The pointer and the keyboard are the X server's,
// driven by xdotool.

#include "programs/settings/settingsprogram.h"
#include "programs/settings/template.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/helpform.h"
#include "setupctrls/popupform.h"
#include "setupctrls/setupsupporter.h"
#include "setupctrls/techform.h"
#include "tests/testsupport/realpointer.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/application.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// Shown, framed, in front, active, and really on the screen where the program thinks it is.
bool onScreenAndActive(const QWidget *window)
{
    return window->isActiveWindow() && framedOnScreen(window);
}

// The screen shows the window's client area as the window draws itself: painted whole, also
// when shown again after being hidden (a hidden form gives its window buffer back).
bool paintedOnScreen(QWidget *window)
{
    const QRect client = window->geometry();
    const QImage shown = window->screen()
                             ->grabWindow(0, client.x(), client.y(), client.width(), client.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    return shown == window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestRealWindowSupporter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void titleLineAndHelpOpenByThemselves();
    void startHidesHelpAndOpensTheFirstPopupPinned();
    void supportWindowOpensClearOfTheMenuBar();
    void helpMenuShowsEachWindowOnce();
    void supportWindowComesBackWhereLeft_data();
    void supportWindowComesBackWhereLeft();
    void minimisedWindowComesBackOnItsCommand_data();
    void minimisedWindowComesBackOnItsCommand();

private:
    // Chooses a Help menu command with the keys, from the main window.
    bool chooseHelpCommand(const QString &key);
    tk::KitForm *windowNamed(const QString &which) const;

    std::unique_ptr<TMainForm> m_form;
};

void TestRealWindowSupporter::initTestCase()
{
    settingsProgram().registerClasses();
    m_form = createMainForm<TMainForm>(settingsProgram());
    tk::Application::setMainForm(m_form.get());
    QVERIFY(jumpPointer(QPoint(5, 5)));
    m_form->showAsDesigned();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get(), Patience));
}

void TestRealWindowSupporter::cleanupTestCase()
{
    m_form.reset();
    tk::Application::setMainForm(nullptr);
}

bool TestRealWindowSupporter::chooseHelpCommand(const QString &key)
{
    return activateWindow(m_form.get()) && openMenu(QStringLiteral("alt+h")) && pressKeys({key});
}

tk::KitForm *TestRealWindowSupporter::windowNamed(const QString &which) const
{
    if (which == QLatin1String("help"))
        return m_form->SetSup->helpForm();
    return m_form->SetSup->techForm();
}

void TestRealWindowSupporter::titleLineAndHelpOpenByThemselves()
{
    TRY_VERIFY(m_form->SetSup->helpForm());
    QLabel *title = m_form->SetSup->headerLabel();
    QCOMPARE(title->text(), QStringLiteral("NVD-3072 Series Settings Program"));
    TRY_VERIFY(title->isVisible());
    QCOMPARE(title->mapTo(m_form.get(), QPoint(0, 0)).y(), m_form->centralWidget()->y());

    THelpForm *help = m_form->SetSup->helpForm();
    TRY_VERIFY(help->isVisible());
    TRY_VERIFY2(onScreenAndActive(help), windowReport(help).constData());
    QCOMPARE(help->focusWidget(), help->StartButton);
    // Centred on the main window by its own frame, to the pixel.
    TRY_COMPARE(help->frameGeometry().topLeft(), tk::centredOn(m_form->frameGeometry(), help->frameGeometry().size()));
    TRY_COMPARE(serverWindow(help).clientTopLeft, help->geometry().topLeft());
    QVERIFY(help->HelpRich->toPlainText().contains(QStringLiteral("Settings Program")));
    saveSnapshot(QStringLiteral("realwindow-help"));
}

void TestRealWindowSupporter::startHidesHelpAndOpensTheFirstPopupPinned()
{
    THelpForm *help = m_form->SetSup->helpForm();
    QVERIFY(clickAt(centreOf(help->StartButton)));
    TRY_VERIFY(help->isHidden());
    TBoardHighlight *first = m_form->HeaderHighlight1;
    TRY_VERIFY(first->popupForm() && first->popupForm()->isVisible());
    QVERIFY(first->isPinned());
    TMenuItem *options = m_form->MainMenu1->item(1);
    QVERIFY(options->item(0)->isMarked());
    saveSnapshot(QStringLiteral("realwindow-tour"));
    // Done ends the tour's popup.
    QVERIFY(clickAt(centreOf(first->popupForm()->doneButton())));
    TRY_VERIFY(!first->popupForm()->isVisible());
}

void TestRealWindowSupporter::supportWindowOpensClearOfTheMenuBar()
{
    // Where the window manager would put a new window (its top-left corner here) the support
    // window would cover the menu bar and stay on top of it.
    QVERIFY(jumpPointer(QPoint(5, 300)));
    QVERIFY(chooseHelpCommand(QStringLiteral("t")));
    TTechForm *tech = m_form->SetSup->techForm();
    TRY_VERIFY2(onScreenAndActive(tech), windowReport(tech).constData());
    const QRect keepFree = menuBarAndTitleLine(m_form.get(), m_form->SetSup->headerLabel());
    const auto where = [tech, keepFree] {
        return QStringLiteral("the support window at %1, %2 covers the main window down to %3")
            .arg(tech->frameGeometry().left())
            .arg(tech->frameGeometry().top())
            .arg(keepFree.bottom());
    };
    TRY_VERIFY2(!tech->frameGeometry().intersects(keepFree), qPrintable(where()));
    TRY_COMPARE(serverWindow(tech).clientTopLeft, tech->geometry().topLeft());
    saveSnapshot(QStringLiteral("realwindow-support-first"));
    // The menu bar is the user's again: Alt+H opens the Help menu of the main window.
    QVERIFY(pressKeys({QStringLiteral("Escape")}));
    TRY_VERIFY(tech->isHidden());
}

void TestRealWindowSupporter::helpMenuShowsEachWindowOnce()
{
    for (int round = 0; round < 2; ++round) {
        QVERIFY(chooseHelpCommand(QStringLiteral("t")));
        TTechForm *tech = m_form->SetSup->techForm();
        TRY_VERIFY2(onScreenAndActive(tech), windowReport(tech).constData());
        TRY_VERIFY(paintedOnScreen(tech));
    }
    TTechForm *tech = m_form->SetSup->techForm();
    QCOMPARE(m_form->findChildren<TTechForm *>().size(), 1);
    QVERIFY(tech->TechMemo->toPlainText().contains(QStringLiteral("\n\nIn order to provide")));
    saveSnapshot(QStringLiteral("realwindow-support"));

    // The help window comes back where it was left, and Escape hides it.
    THelpForm *help = m_form->SetSup->helpForm();
    QRect placed;
    for (int round = 0; round < 2; ++round) {
        QVERIFY(chooseHelpCommand(QStringLiteral("o")));
        TRY_VERIFY2(onScreenAndActive(help), windowReport(help).constData());
        if (round == 0)
            placed = help->frameGeometry();
        else
            TRY_COMPARE(help->frameGeometry(), placed);
        TRY_VERIFY(paintedOnScreen(help));
        QVERIFY(pressKeys({QStringLiteral("Escape")}));
        TRY_VERIFY(help->isHidden());
    }
    QCOMPARE(m_form->findChildren<THelpForm *>().size(), 1);

    TRY_VERIFY(tech->isVisible());
    QVERIFY(activateWindow(tech));
    QVERIFY(pressKeys({QStringLiteral("Escape")}));
    TRY_VERIFY(tech->isHidden());
}

void TestRealWindowSupporter::supportWindowComesBackWhereLeft_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QPoint>("drag");
    QTest::newRow("Escape") << QStringLiteral("Escape") << QPoint(160, 120);
    QTest::newRow("Close") << QStringLiteral("Close") << QPoint(-90, 70);
    QTest::newRow("close box") << QStringLiteral("close box") << QPoint(200, 50);
}

void TestRealWindowSupporter::supportWindowComesBackWhereLeft()
{
    QFETCH(QString, way);
    QFETCH(QPoint, drag);
    TTechForm *tech = m_form->SetSup->techForm();
    const auto hide = [&way, tech] {
        if (way == QLatin1String("Close"))
            return clickAt(centreOf(tech->CloseButton));
        if (way == QLatin1String("close box"))
            return activateWindow(tech) && pressKeys({QStringLiteral("alt+F4")});
        return activateWindow(tech) && pressKeys({QStringLiteral("Escape")});
    };
    QVERIFY(chooseHelpCommand(QStringLiteral("t")));
    TRY_VERIFY2(onScreenAndActive(tech), windowReport(tech).constData());
    QVERIFY(dragWindowBy(tech, drag));
    const QRect left = tech->frameGeometry();
    // Hidden and shown again twice: every showing brings it back there.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(hide());
        TRY_VERIFY(tech->isHidden());
        QVERIFY(chooseHelpCommand(QStringLiteral("t")));
        TRY_VERIFY2(onScreenAndActive(tech), windowReport(tech).constData());
        TRY_COMPARE(tech->frameGeometry(), left);
    }
    QVERIFY(hide());
    TRY_VERIFY(tech->isHidden());
}

void TestRealWindowSupporter::minimisedWindowComesBackOnItsCommand_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("key");
    QTest::newRow("help") << QStringLiteral("help") << QStringLiteral("o");
    QTest::newRow("support") << QStringLiteral("support") << QStringLiteral("t");
}

void TestRealWindowSupporter::minimisedWindowComesBackOnItsCommand()
{
    QFETCH(QString, which);
    QFETCH(QString, key);
    tk::KitForm *window = windowNamed(which);
    QVERIFY(chooseHelpCommand(key));
    TRY_VERIFY2(onScreenAndActive(window), windowReport(window).constData());
    const QRect place = window->frameGeometry();
    QVERIFY(runXdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), QString::number(window->winId())}));
    TRY_VERIFY(window->isMinimized());
    TRY_VERIFY(!serverWindow(window).viewable);

    QVERIFY(chooseHelpCommand(key));
    TRY_VERIFY2(onScreenAndActive(window), "the command leaves the window minimised");
    TRY_COMPARE(window->frameGeometry(), place);
    QVERIFY(activateWindow(window));
    QVERIFY(pressKeys({QStringLiteral("alt+F4")}));
    TRY_VERIFY(window->isHidden());
}

QTEST_MAIN(TestRealWindowSupporter)
#include "realwindow_supporter.moc"
