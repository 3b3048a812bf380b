// The zoom of Settings' board as the user meets it offscreen: the View menu and its keys, Ctrl
// and the wheel, fitting the window below the title line, and the choice kept between starts.
#include "programs/settings/settingsprogram.h"
#include "programs/settings/template.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/boardviewzoom.h"
#include "setupctrls/boardzoom.h"
#include "setupctrls/setupsupporter.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// Where the program keeps its zoom: the test's own settings store, under its own name.
QString storePath()
{
    const QString name = QCoreApplication::applicationName();
    return QSettings(QSettings::UserScope, name, name).fileName();
}

std::unique_ptr<TMainForm> shownForm()
{
    std::unique_ptr<TMainForm> form = createMainForm<TMainForm>(settingsProgram());
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

} // namespace

class TestSettingsZoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void viewMenuStandsBesideTheClassicMenus();
    void keysAndTheWheelStepTheZoom();
    void zoomIsRememberedForTheNextStart();
    void brokenSettingsGiveActualSize_data();
    void brokenSettingsGiveActualSize();
    void fitToWindowKeepsTheTitleLineFree();
    void zoomKeptByEarlierVersionsIsTakenOver();
};

void TestSettingsZoom::initTestCase()
{
    // Never the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    settingsProgram().registerClasses();
    QFile::remove(storePath());
}

void TestSettingsZoom::cleanup()
{
    QFile::remove(storePath());
}

void TestSettingsZoom::viewMenuStandsBesideTheClassicMenus()
{
    const auto form = shownForm();
    QVERIFY(form);
    QTRY_VERIFY(form->HeaderHighlight1->isPrepared());
    QStringList bar;
    for (const QAction *action : form->menuBar()->actions())
        bar << action->text();
    QCOMPARE(bar, QStringList({"&File", "&View", "&Options", "&Help"}));
    // The classic menus are as they were: the View menu is the kit's, not one of the form's items.
    QStringList items;
    for (int i = 0; i < form->MainMenu1->count(); ++i)
        items << form->MainMenu1->item(i)->caption();
    QCOMPARE(items, QStringList({"&File", "&Options", "&Help"}));

    BoardViewZoom *zoom = form->viewZoom();
    QVERIFY(zoom);
    QVERIFY(zoom->zoomInAction()->shortcuts().contains(QKeySequence(QKeySequence::ZoomIn)));
    QVERIFY(zoom->zoomOutAction()->shortcuts().contains(QKeySequence(QKeySequence::ZoomOut)));
    QCOMPARE(zoom->actualSizeAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    QVERIFY(zoom->fitToWindowAction()->isCheckable() && !zoom->fitToWindowAction()->isChecked());
    QCOMPARE(form->BoardImage1->zoom(), 1.0);
}

void TestSettingsZoom::keysAndTheWheelStepTheZoom()
{
    const auto form = shownForm();
    QVERIFY(form);
    TBoardImage *board = form->BoardImage1;
    struct Step
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double zoom;
    };
    const Step steps[] = {{Qt::Key_Plus, Qt::ControlModifier, 1.1},
                          {Qt::Key_Equal, Qt::ControlModifier, 1.25},
                          {Qt::Key_Plus, Qt::ControlModifier, 1.5},
                          {Qt::Key_Minus, Qt::ControlModifier, 1.25},
                          {Qt::Key_0, Qt::ControlModifier, 1.0},
                          {Qt::Key_Minus, Qt::ControlModifier, 0.9}};
    for (const Step &step : steps) {
        QTest::keyClick(form.get(), step.key, step.modifiers);
        QCOMPARE(board->zoom(), step.zoom);
    }

    // Ctrl and the wheel, as the window hears it once the board has passed it on (the real
    // pointer's way there is in realwindow_zoom); half a notch twice makes one step; without
    // Ctrl the wheel does nothing to the zoom.
    const QPointF over = board->mapTo(form.get(), board->rect().center());
    const auto turn = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent wheel(over, form->mapToGlobal(over), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.get(), &wheel);
    };
    turn(120, Qt::ControlModifier);
    QCOMPARE(board->zoom(), 1.0);
    turn(60, Qt::ControlModifier);
    QCOMPARE(board->zoom(), 1.0);
    turn(60, Qt::ControlModifier);
    QCOMPARE(board->zoom(), 1.1);
    turn(-120, Qt::NoModifier);
    QCOMPARE(board->zoom(), 1.1);
    turn(-240, Qt::ControlModifier);
    QCOMPARE(board->zoom(), 0.9);
}

void TestSettingsZoom::zoomIsRememberedForTheNextStart()
{
    {
        const auto form = shownForm();
        QVERIFY(form);
        form->viewZoom()->zoomIn();
        form->viewZoom()->zoomIn();
        QCOMPARE(form->BoardImage1->zoom(), 1.25);
    }
    {
        const auto form = shownForm();
        QVERIFY(form);
        QCOMPARE(form->BoardImage1->zoom(), 1.25);
        QCOMPARE(form->HeaderHighlight2->geometry(), QRect(520, 90, 41, 281));
        form->viewZoom()->fitToWindow();
    }
    const auto form = shownForm();
    QVERIFY(form);
    QVERIFY(form->viewZoom()->setting().fits());
    QVERIFY(form->viewZoom()->fitToWindowAction()->isChecked());
    QVERIFY(form->BoardImage1->zoom() != 1.0);
}

void TestSettingsZoom::brokenSettingsGiveActualSize_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a number") << QByteArray("[View]\nZoom=large\n");
    QTest::newRow("too large") << QByteArray("[View]\nZoom=1e9\n");
    QTest::newRow("negative") << QByteArray("[View]\nZoom=-150\n");
    QTest::newRow("not finite") << QByteArray("[View]\nZoom=nan\n");
    QTest::newRow("a list") << QByteArray("[View]\nZoom=150, 200\n");
    // Binary bytes, NULs among them: the length is the literal's, without its closing NUL.
    static const char binary[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe[View\nZoom";
    QTest::newRow("not a settings file") << QByteArray(binary, sizeof binary - 1);
}

void TestSettingsZoom::brokenSettingsGiveActualSize()
{
    QFETCH(QByteArray, stored);
    if (!stored.isNull()) {
        QFile file(storePath());
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(stored);
    }
    const auto form = shownForm();
    QVERIFY(form);
    QCOMPARE(form->BoardImage1->zoom(), 1.0);
    QCOMPARE(form->BoardImage1->size(), QSize(600, 407));
    QVERIFY(!form->viewZoom()->setting().fits());
}

void TestSettingsZoom::fitToWindowKeepsTheTitleLineFree()
{
    const auto form = shownForm();
    QVERIFY(form);
    TBoardImage *board = form->BoardImage1;
    form->viewZoom()->fitToWindow();
    // The first activation puts the title line at the top of the client area.
    form->activateWindow();
    QTRY_VERIFY(form->SetSup->headerLabel());
    const QLabel *title = form->SetSup->headerLabel();
    QVERIFY(title->isVisible() && title->height() > 0);

    // The layout aligns the window to the work area; a user's own size is wanted here.
    form->setAlign(tk::alNone);
    for (const QSize size : {QSize(1000, 800), QSize(700, 900), QSize(1200, 500)}) {
        form->resize(size);
        QTRY_COMPARE(form->size(), size);
        // Centred as at every zoom, the board lies wholly in the client area below the title.
        QTRY_COMPARE(board->pos(), QPoint((form->frameGeometry().width() - board->width()) / 2,
                                          (form->frameGeometry().height() - board->height()) / 2));
        const QSize client = form->centralWidget()->size();
        const int top = title->geometry().bottom() + 1;
        const QRect place = board->geometry();
        const QString where = QStringLiteral("%1x%2: board at %3,%4 %5x%6 in %7x%8 below %9")
                                  .arg(size.width()).arg(size.height()).arg(place.x()).arg(place.y())
                                  .arg(place.width()).arg(place.height()).arg(client.width()).arg(client.height())
                                  .arg(top);
        QVERIFY2(QRect(0, top, client.width(), client.height() - top).contains(place), qPrintable(where));
        // As large as that allows: it touches one of the limits.
        QVERIFY2(place.left() <= 1 || place.right() >= client.width() - 2 || place.top() <= top + 1
                     || place.bottom() >= client.height() - 2,
                 qPrintable(where));
    }
}

// Earlier versions kept the zoom under the application id; the program now keeps it in its own
// settings, under its organisation and name, and a user's choice moves over.
void TestSettingsZoom::zoomKeptByEarlierVersionsIsTakenOver()
{
    const QString testName = QCoreApplication::applicationName();
    const auto restore = qScopeGuard([&testName] {
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(testName);
        QGuiApplication::setDesktopFileName(QString());
    });
    // As the program names itself.
    QCoreApplication::setOrganizationName(QStringLiteral("Varnel"));
    QCoreApplication::setApplicationName(QStringLiteral("Settings"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.varnel.Settings"));
    QSettings former(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("com.varnel.Settings"), QStringLiteral("com.varnel.Settings"));
    QSettings store(QStringLiteral("Varnel"), QStringLiteral("Settings"));
    QVERIFY2(store.fileName().endsWith(QStringLiteral("/Varnel/Settings.conf")), qPrintable(store.fileName()));
    const auto removeStores = qScopeGuard([&] {
        QFile::remove(former.fileName());
        QFile::remove(store.fileName());
    });
    former.setValue(QStringLiteral("View/Zoom"), QStringLiteral("150"));
    former.sync();

    {
        const auto form = shownForm();
        QVERIFY(form);
        QCOMPARE(form->BoardImage1->zoom(), 1.5);
        store.sync();
        QCOMPARE(store.value(QStringLiteral("View/Zoom")).toString(), QStringLiteral("150"));
        // The user's next choice is kept in the program's store, and is what the next start shows.
        form->viewZoom()->zoomIn();
    }
    const auto form = shownForm();
    QVERIFY(form);
    QCOMPARE(form->BoardImage1->zoom(), 1.75);
}

QTEST_MAIN(TestSettingsZoom)
#include "tst_settings_zoom.moc"
