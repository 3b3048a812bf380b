#include "application.h"
#include "settingsprogram.h"

#include <cstdio>

namespace {

// Qt aborts when it cannot reach a display; say what is wrong and how to run it instead.
bool displayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

} // namespace

int main(int argc, char **argv)
{
    if (!displayAvailable()) {
        std::fprintf(stderr, "Settings: no display to show its window on (DISPLAY is not set); "
                             "run it under a virtual one: xvfb-run -a %s\n", argv[0]);
        return 2;
    }
    tk::Application app(argc, argv);
    tk::Application::setApplicationName(QStringLiteral("Settings"));
    return runSettings();
}
