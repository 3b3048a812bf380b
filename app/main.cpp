#include "application.h"
#include "settingsprogram.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

const char *programPath = "Settings";

void sayNoDisplay(const char *reason)
{
    std::fprintf(stderr, "Settings: %s; run it under a virtual one: xvfb-run -a %s\n", reason, programPath);
}

// Qt aborts when it cannot reach a display; say what is wrong and how to run it instead.
bool displayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

// What Qt says while it connects to the display is held back: a display that is named but
// cannot be reached makes Qt end with a fatal message and an abort, and then one clear line
// replaces all of it.
QStringList &heldStartupMessages()
{
    static QStringList held;
    return held;
}

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray reason = display.isEmpty()
            ? QByteArray("cannot reach a display to show its window on")
            : "cannot reach the display " + display + " to show its window on";
        sayNoDisplay(reason.constData());
        std::fflush(stderr);
        // The application object is half made: leave without running any destructor.
        std::_Exit(2);
    }
    heldStartupMessages().append(qFormatLogMessage(type, context, text));
    if (type == QtFatalMsg) {
        for (const QString &line : std::as_const(heldStartupMessages()))
            std::fprintf(stderr, "%s\n", qPrintable(line));
        std::abort();
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 0)
        programPath = argv[0];
    if (!displayAvailable()) {
        sayNoDisplay("no display to show its window on (DISPLAY is not set)");
        return 2;
    }
    const QtMessageHandler standardOutput = qInstallMessageHandler(holdStartupMessage);
    tk::Application app(argc, argv);
    qInstallMessageHandler(standardOutput);
    for (const QString &line : std::as_const(heldStartupMessages()))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    heldStartupMessages().clear();

    tk::Application::setApplicationName(QStringLiteral("Settings"));
    return runSettings();
}
