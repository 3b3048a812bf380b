// The command line of both programs: Qt's standard options are Qt's, and --help and --version
// answer on the standard output with status 0 without opening a window.

#include "setupctrls/programcommandline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

QString programPath(const QString &program)
{
    // The two programs are looked up under ../programs relative to the test executable, so the
    // test must run from the build tree.
    const QString relative = program == QLatin1String("Settings") ? QStringLiteral("../programs/settings/Settings")
                                                                    : QStringLiteral("../programs/analogsettings/AnalogSettings");
    // applicationDirPath is the test executable's directory, not the working directory, so the
    // result does not depend on where the test is started.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative);
}

// No display of any kind: a program that tried to open a window could not.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM is removed as well, so only a -platform argument can choose a platform, and
    // with no display left any attempt to open a window fails.
    for (const QString &name : {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")})
        environment.remove(name);
    return environment;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void qtOptionsAreLeftToQt_data();
    void qtOptionsAreLeftToQt();
    void programsAnswerWithoutAWindow_data();
    void programsAnswerWithoutAWindow();
    void platformOptionReachesQt_data();
    void platformOptionReachesQt();
};

void TestCommandLine::qtOptionsAreLeftToQt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("kept");
    // Element zero is the program path and always stays. Every Qt option is dropped together with
    // its value, whether the value comes as the next word or as -name=value.
    QTest::newRow("none") << QStringList{"P"} << QStringList{"P"};
    QTest::newRow("values") << QStringList{"P", "-platform", "offscreen", "-style", "Fusion", "-geometry", "640x480",
                                           "-display", ":1", "--platformtheme", "gtk3"}
                            << QStringList{"P"};
    QTest::newRow("flags and assignments") << QStringList{"P", "-reverse", "-style=Fusion", "--stylesheet=a.qss", "-widgetcount"}
                                           << QStringList{"P"};
    // The program's own options keep their places and their order, even when a Qt option sits
    // between them.
    QTest::newRow("the program's own stay") << QStringList{"P", "--fail-channel", "3", "-style", "Windows", "--help", "x"}
                                            << QStringList{"P", "--fail-channel", "3", "--help", "x"};
    // A value option at the end with no value after it is kept rather than dropped.
    QTest::newRow("a value option without its value") << QStringList{"P", "-platform"} << QStringList{"P", "-platform"};
    // Element zero is kept even when it looks like a Qt option, and --version is not one of Qt's,
    // so both stay.
    QTest::newRow("the program's path is never an option") << QStringList{"-platform", "--version"}
                                                           << QStringList{"-platform", "--version"};
}

void TestCommandLine::qtOptionsAreLeftToQt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, kept);
    QCOMPARE(ProgramCommandLine::withoutQtOptions(arguments), kept);
}

void TestCommandLine::programsAnswerWithoutAWindow_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    // The version line is the program name, a space, the version and a newline, and it is compared
    // exactly below.
    const QString version = ProgramCommandLine::projectVersion();
    for (const QString &program : {QStringLiteral("Settings"), QStringLiteral("AnalogSettings")}) {
        const QByteArray name = program.toLatin1();
        const QString versionLine = program + QLatin1Char(' ') + version + QLatin1Char('\n');
        QTest::newRow(name + " --version") << program << QStringList{"--version"} << 0 << versionLine << QString();
        QTest::newRow(name + " -v") << program << QStringList{"-v"} << 0 << versionLine << QString();
        // The help text is only searched for its usage line, not compared whole.
        QTest::newRow(name + " --help") << program << QStringList{"--help"} << 0
                                        << "Usage: " + program + " [options]" << QString();
        QTest::newRow(name + " Qt's options, then --version")
            << program << QStringList{"-platform", "offscreen", "-style", "Fusion", "-geometry", "640x480+10+10", "-display", ":1", "--version"}
            << 0 << versionLine << QString();
        // -h behaves like --help once Qt's options are stripped, and its text lists Qt's -platform
        // option.
        QTest::newRow(name + " Qt's options, then --help") << program << QStringList{"-reverse", "-style=Fusion", "-h"} << 0
                                                           << "-platform <name>" << QString();
        // Misuse exits with status 2, prints nothing on standard output, and names the problem on
        // standard error.
        QTest::newRow(name + " a stray argument") << program << QStringList{"stray"} << 2 << QString()
                                                  << program + ": unexpected argument \"stray\"";
        QTest::newRow(name + " an unknown option") << program << QStringList{"-colour"} << 2 << QString() << "colour";
    }
}

void TestCommandLine::programsAnswerWithoutAWindow()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, error);
    // The project version must be three dot-separated numbers, such as 1.4.0.
    QVERIFY(QRegularExpression(QStringLiteral(R"(^\d+\.\d+\.\d+$)")).match(ProgramCommandLine::projectVersion()).hasMatch());
    QVERIFY2(QFileInfo::exists(programPath(program)), qPrintable(programPath(program)));
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.start(programPath(program), arguments);
    // A program that does not finish on its own uses up the sixty seconds and fails here.
    QVERIFY(process.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == status, qPrintable(out + err));
    // An expected output ending in a newline is the whole output and must match exactly. Otherwise
    // it is a fragment to look for, and an empty one means the program printed nothing at all.
    if (output.endsWith(QLatin1Char('\n')))
        QCOMPARE(out, output);
    else
        QVERIFY2(output.isEmpty() ? out.isEmpty() : out.contains(output), qPrintable(out));
    QVERIFY2(error.isEmpty() ? err.isEmpty() : err.contains(error), qPrintable(err));
}

void TestCommandLine::platformOptionReachesQt_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("Settings") << "Settings";
    QTest::newRow("AnalogSettings") << "AnalogSettings";
}

// Where no display is, -platform offscreen starts the program on Qt's off-screen platform.
void TestCommandLine::platformOptionReachesQt()
{
    QFETCH(QString, program);
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.start(programPath(program), {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style"),
                                         QStringLiteral("Fusion")});
    QVERIFY(process.waitForStarted());
    // /proc/<pid>/maps lists the shared objects mapped into the child, so this check works only on
    // Linux.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
    const auto offscreenLoaded = [&] {
        // The file is closed after each look, so the next open reads a fresh copy of the maps.
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libqoffscreen");
    };
    const bool loaded = QTest::qWaitFor([&] {
        const bool found = offscreenLoaded();
        maps.close();
        // Waiting stops as soon as the plugin shows up or the child has exited.
        return found || process.state() != QProcess::Running;
    }, 60000) && process.state() == QProcess::Running;
    // Standard error is read before the kill so that whatever the child said ends up in the
    // failure message.
    const QString said = QString::fromLocal8Bit(process.readAllStandardError());
    process.kill();
    process.waitForFinished();
    QVERIFY2(loaded, qPrintable(QStringLiteral("%1 did not run on the off-screen platform: %2").arg(program, said)));
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
