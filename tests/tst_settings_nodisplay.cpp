// Settings started where it cannot show a window: one clear line and status 2, never an abort.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

QString settingsProgram()
{
    // The program is looked for one folder up from the test's own folder, under programs/settings.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../programs/settings/Settings"));
}

// A display number nobody serves on this machine.
QString unservedDisplay()
{
    // Counting up from 4321, it takes the first number with no socket file under /tmp/.X11-unix:
    // if X4321 is absent, the result is ":4321". The loop returns only when it finds such a
    // number.
    for (int number = 4321;; ++number) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            return QStringLiteral(":%1").arg(number);
    }
}

} // namespace

class TestSettingsNoDisplay : public QObject
{
    Q_OBJECT

private slots:
    void saysSoInOneLine_data();
    void saysSoInOneLine();
};

void TestSettingsNoDisplay::saysSoInOneLine_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("mentions");
    // An empty string leaves that variable unset in the started program's environment.
    QTest::newRow("no display named") << QString() << QString() << QStringLiteral("DISPLAY is not set");
    // Computed once, so both rows name the same display, and the message must quote it.
    const QString unserved = unservedDisplay();
    QTest::newRow("named display not there") << unserved << QString() << unserved;
    QTest::newRow("named display not there, xcb asked for") << unserved << QStringLiteral("xcb") << unserved;
}

void TestSettingsNoDisplay::saysSoInOneLine()
{
    QFETCH(QString, display);
    QFETCH(QString, platform);
    QFETCH(QString, mentions);
    QVERIFY2(QFileInfo::exists(settingsProgram()), qPrintable(settingsProgram()));

    // The inherited DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are removed so the test's own
    // session cannot hand the program a display. Only the row's values are put back.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")})
        environment.remove(name);
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);

    QProcess settings;
    settings.setProcessEnvironment(environment);
    settings.start(settingsProgram(), QStringList());
    // A program that hangs fails here after sixty seconds instead of stalling the run.
    QVERIFY(settings.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(settings.readAllStandardError());
    // NormalExit rules out a crash or an abort; the status must then be exactly 2.
    QCOMPARE(settings.exitStatus(), QProcess::NormalExit);
    QCOMPARE(settings.exitCode(), 2);
    // Empty pieces are skipped, so a message ending in a newline still counts as one line.
    const QStringList lines = said.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 1, qPrintable(said));
    QVERIFY2(lines.first().contains(mentions), qPrintable(said));
    QVERIFY2(lines.first().contains(QLatin1String("xvfb-run")), qPrintable(said));
}

QTEST_MAIN(TestSettingsNoDisplay)
#include "tst_settings_nodisplay.moc"
