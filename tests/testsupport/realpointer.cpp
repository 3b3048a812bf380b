/*
 * Drives the X server's real pointer and keyboard through xdotool child processes, and reads
 * window state back through xwininfo, for tests in real windows. Each child process is waited on
 * by finishWithEventsGoing, which keeps the event loop turning so the program's windows hear the
 * pointer's path as it happens, and kills a tool that outlasts its deadline. PointerEcho is
 * created on first use and installed as an application-wide event filter; it records the last
 * global position a mouse or enter event carried, and programHeardPointerAt polls that. The higher
 * helpers chain moves and button actions with &&, so the first step that fails stops the rest.
 */
#include "realpointer.h"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace {

// Waits for the started process to end while the program goes on handling its events, for at
// most patience milliseconds by the clock; then ends it. (xdotool's --sync waits for ever for
// what never comes.)
bool finishWithEventsGoing(QProcess &process, int patience = Patience)
{
    // The deadline counts clock time from here, however many events are handled inside the loop.
    const QDeadlineTimer deadline(patience);
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            // Waiting after the kill lets the process end before the QProcess object goes out of
            // scope.
            process.kill();
            process.waitForFinished();
            return false;
        }
        // Waiting only 5 ms at a time keeps events flowing between checks; a process that has
        // finished ends the loop at the next state check.
        if (!process.waitForFinished(5))
            QCoreApplication::processEvents();
    }
    return true;
}

// Remembers where the program last heard the pointer, from the pointer events its windows get.
class PointerEcho : public QObject
{
public:
    static PointerEcho &instance()
    {
        // The function-local static is set up once, on the first call, and needs a
        // QCoreApplication to exist by then. Parented to the application, the filter lives as long
        // as the application does and sees every object's events.
        static PointerEcho *echo = [] {
            auto *made = new PointerEcho;
            made->setParent(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(made);
            return made;
        }();
        return *echo;
    }

    QPoint lastHeard() const { return m_lastHeard; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // The global position is in screen pixels, rounded by toPoint; it is kept whichever
            // widget received the event.
            m_lastHeard = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            break;
        case QEvent::Enter:
            m_lastHeard = static_cast<QEnterEvent *>(event)->globalPosition().toPoint();
            break;
        default:
            break;
        }
        // The filter only watches: returning the base result lets every event reach its target
        // unchanged.
        return QObject::eventFilter(watched, event);
    }

private:
    QPoint m_lastHeard{-1, -1};
};

} // namespace

bool programHeardPointerAt(const QPoint &global)
{
    const PointerEcho &echo = PointerEcho::instance();
    // qWaitFor handles events while it polls, so events that are still queued get delivered and
    // can update lastHeard before the comparison holds.
    if (QTest::qWaitFor([&echo, global] { return echo.lastHeard() == global; }, Patience))
        return true;
    qWarning("the program heard the pointer last at %d, %d, not at %d, %d", echo.lastHeard().x(),
             echo.lastHeard().y(), global.x(), global.y());
    return false;
}

bool runXdotool(const QStringList &arguments, int patience)
{
    // Listening from the first action on, so that no pointer event goes unheard.
    PointerEcho::instance();
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    // Fails when the program cannot be started at all, for instance when it is not on the PATH.
    if (!xdotool.waitForStarted()) {
        qWarning("xdotool is needed");
        return false;
    }
    if (!finishWithEventsGoing(xdotool, patience)) {
        qWarning("xdotool %s did not end within %d ms", qPrintable(arguments.join(QLatin1Char(' '))), patience);
        return false;
    }
    // A crash and a non-zero exit code both count as failure; standard error is read only for the
    // warning.
    const bool done = xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
    if (!done)
        qWarning("xdotool %s failed: %s", qPrintable(arguments.join(QLatin1Char(' '))),
                 xdotool.readAllStandardError().constData());
    return done;
}

bool movePointer(const QPoint &global, int step)
{
    const QPoint from = QCursor::pos();
    const QPoint way = global - from;
    // The step count is the longest axis distance divided by step and rounded up, with at least 1.
    // Example: from (0,0) to (50,10) with step 20, the longest distance is 50, and (50 + 19) / 20
    // gives 3 steps.
    const int steps = qMax(1, (qMax(qAbs(way.x()), qAbs(way.y())) + step - 1) / step);
    QStringList arguments;
    for (int i = 1; i <= steps; ++i) {
        // Dividing a QPoint rounds each coordinate to the nearest pixel, and the last point equals
        // global exactly. In the example above the points are (17,3), (33,7) and (50,10).
        const QPoint at = from + way * i / steps;
        // The whole path goes to a single xdotool run, so its 4 ms pauses all count against that
        // one run's patience.
        arguments << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y())
                  << QStringLiteral("sleep") << QStringLiteral("0.004");
    }
    return runXdotool(arguments);
}

bool jumpPointer(const QPoint &global)
{
    return runXdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
}

bool clickAt(const QPoint &global)
{
    // Glides in 20-pixel steps, coarser than the default; the click is sent only when the move
    // succeeded.
    return movePointer(global, 20) && runXdotool({QStringLiteral("click"), QStringLiteral("1")});
}

bool pressKeys(const QStringList &keys)
{
    QStringList arguments{QStringLiteral("key")};
    arguments << keys;
    return runXdotool(arguments);
}

bool activateWindow(QWidget *window)
{
    // The window manager may refuse a window that is still being mapped: ask again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // xdotool's own result is ignored, because only the program seeing the window active
        // counts. Each attempt can take Patience / 5 for xdotool and Patience / 5 for the wait, so
        // five attempts can last twice Patience.
        runXdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window->winId())},
                   Patience / 5);
        if (QTest::qWaitFor([window] { return window->isActiveWindow(); }, Patience / 5))
            return true;
    }
    qWarning("%s did not become the active window", qPrintable(window->objectName()));
    return false;
}

bool closeByWindowManager(QWidget *window)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (activateWindow(window) && pressKeys({QStringLiteral("alt+F4")})
            && QTest::qWaitFor([window] { return window->isHidden(); }, Patience / 5))
            return true;
        // The window may have closed even when a step of the chain above reported failure.
        if (window->isHidden())
            return true;
    }
    qWarning("%s did not close", qPrintable(window->objectName()));
    return false;
}

bool openMenu(const QString &accelerator)
{
    if (!pressKeys({accelerator}))
        return false;
    // Any visible popup counts as the opened menu, not only the one this accelerator belongs to.
    const bool open = QTest::qWaitFor(
        [] { return QApplication::activePopupWidget() && QApplication::activePopupWidget()->isVisible(); }, Patience);
    if (!open)
        qWarning("%s opened no menu", qPrintable(accelerator));
    return open;
}

QPoint centreOf(const QWidget *widget)
{
    // QRect::center rounds toward the top-left: for a widget 64 wide, it gives x 31.
    return widget->mapToGlobal(widget->rect().center());
}

void saveSnapshot(const QString &name)
{
    const QString folder = qEnvironmentVariable("REALWINDOW_SNAPSHOTS");
    // An unset or empty variable turns snapshots off entirely.
    if (folder.isEmpty())
        return;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        // Only shown, non-minimised windows are waited for. One that is not exposed in time is
        // warned about, and the snapshot is still taken.
        if (window->isVisible() && !window->isMinimized() && !QTest::qWaitForWindowExposed(window, Patience))
            qWarning("%s is not on the screen for the snapshot", qPrintable(window->objectName()));
    }
    // Delivers pending paint events before the screen is grabbed.
    QCoreApplication::processEvents();
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    const QString grabber = qEnvironmentVariable("REALWINDOW_GRABBER");
    if (grabber.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    else
        QProcess::execute(grabber, {file});
}

bool dragWindowBy(QWidget *window, const QPoint &delta)
{
    // The program learns the window manager's frame a moment after the window is mapped.
    const bool framed = QTest::qWaitFor([window] { return window->geometry().top() > window->frameGeometry().top(); },
                                        Patience);
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    if (!framed) {
        qWarning("%s has no title bar to drag", qPrintable(window->objectName()));
        return false;
    }
    // A point in the title bar: a third of the way across the client area, and halfway between the
    // frame's top and the client area's top. Example: with the frame top at 100 and the client top
    // at 130, y is 115.
    const QPoint titleBar(client.left() + client.width() / 3, (frame.top() + client.top()) / 2);
    // The window manager moves the frame with the pointer, so the frame's top-left should end up
    // shifted by delta as well.
    const QPoint goal = frame.topLeft() + delta;
    // Goes to the title bar in 20-pixel steps, presses the button, drags in finer 5-pixel steps,
    // then releases. Each step runs only if the one before it succeeded.
    const bool dragged = movePointer(titleBar, 20) && runXdotool({QStringLiteral("mousedown"), QStringLiteral("1")})
        && movePointer(titleBar + delta, 5) && runXdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    if (!dragged)
        return false;
    if (!QTest::qWaitFor([window, goal] { return window->frameGeometry().topLeft() == goal; }, Patience)) {
        qWarning("%s is at %d, %d after the drag, not at %d, %d", qPrintable(window->objectName()),
                 window->frameGeometry().left(), window->frameGeometry().top(), goal.x(), goal.y());
        return false;
    }
    return true;
}

ServerWindow serverWindow(const QWidget *window)
{
    QProcess xwininfo;
    // winId gives the native X window id; it creates a native window if the widget has none yet.
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    ServerWindow result;
    if (!xwininfo.waitForStarted()) {
        qWarning("xwininfo is needed");
        return result;
    }
    // Whether the wait succeeded is ignored: whatever xwininfo wrote before it ended is parsed.
    finishWithEventsGoing(xwininfo);
    const QStringList lines = QString::fromLocal8Bit(xwininfo.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // section takes everything after the first colon, so a value that itself holds colons
        // stays whole.
        const QString value = line.section(QLatin1Char(':'), 1).trimmed();
        // Fields that are never found keep their defaults: not viewable, at (0,0).
        if (line.contains(QLatin1String("Absolute upper-left X")))
            result.clientTopLeft.setX(value.toInt());
        else if (line.contains(QLatin1String("Absolute upper-left Y")))
            result.clientTopLeft.setY(value.toInt());
        else if (line.contains(QLatin1String("Map State")))
            result.viewable = value == QLatin1String("IsViewable");
    }
    return result;
}

QRect menuBarAndTitleLine(const QWidget *main, const QWidget *titleLine)
{
    const QRect frame = main->frameGeometry();
    // The title line's last pixel row, in global coordinates; height minus 1 is used because a
    // QRect's bottom edge is inclusive.
    const int bottom = titleLine->mapToGlobal(QPoint(0, titleLine->height() - 1)).y();
    return QRect(frame.topLeft(), QPoint(frame.right(), bottom));
}

bool framedOnScreen(const QWidget *window)
{
    // The cheap checks come first, so the X server is asked only when the program itself already
    // believes the window is shown and framed.
    if (!window->isVisible() || window->isMinimized() || window->geometry().top() <= window->frameGeometry().top())
        return false;
    const ServerWindow server = serverWindow(window);
    // The client area's place counts only if the X server agrees with Qt's geometry pixel for
    // pixel.
    return server.viewable && server.clientTopLeft == window->geometry().topLeft();
}

QByteArray windowReport(const QWidget *window)
{
    // Formats a rectangle as x,y WxH, for example "10,20 300x200".
    const auto text = [](const QRect &r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
    const ServerWindow server = serverWindow(window);
    // The first arg call fills %1 to %7 from seven strings at once; the two numeric arg calls then
    // fill %8 and %9.
    return QStringLiteral("%1: %2%3%4, frame %5, client %6; on the server %7 at %8,%9")
        .arg(window->objectName(), window->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
             window->isMinimized() ? QStringLiteral(", minimised") : QString(),
             window->isActiveWindow() ? QStringLiteral(", active") : QStringLiteral(", not active"),
             text(window->frameGeometry()), text(window->geometry()),
             server.viewable ? QStringLiteral("viewable") : QStringLiteral("not viewable"))
        .arg(server.clientTopLeft.x())
        .arg(server.clientTopLeft.y())
        .toLocal8Bit();
}
