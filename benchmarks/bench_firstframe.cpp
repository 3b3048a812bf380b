// Start-up of Settings to its first painted frame, seen from outside the program: the time from
// starting the process to the first frame of its window titled "Setup" on the X server, against
// a bare Qt window showing the same photograph (bench_barewindow), in alternating pairs.
//
// Nothing of the program's own code takes part: the tool forks and executes the build tree's
// Settings (what scripts/run.sh starts) and watches the X server. Every top-level window made
// while the process starts gets an X Damage object at once, and the one titled "Setup"
// (_NET_WM_NAME, else WM_NAME) that belongs to the process (_NET_WM_PID) is watched. Its first
// painted frame is the moment the program's drawing since the window was mapped has covered
// every pixel of the window inside the screen: Damage's raw rectangles tell each drawing on the
// window and on its native children once the server has done it, whether Qt's backing store
// puts its image by MIT-SHM or by plain PutImage. A partial flush, or a frame at the size the
// window had before the window manager maximised it, does not complete it; the window
// manager's frame around it is another window and does not count. The clock is
// CLOCK_MONOTONIC, from just before the fork to reading the Damage event that completed the
// cover. The window is then closed with WM_DELETE_WINDOW, as the window manager does for its
// close box, and the process must end by itself with status 0. Each run has a settings folder
// of its own (XDG_CONFIG_HOME), removed after it, so no zoom is kept.
//
// Run it on a display with a window manager (tests/realwindow/run-with-display.sh gives one).
//
//     bench_firstframe [pairs]                 (21 by default; prints one figure line)
//     bench_firstframe --once settings|bare [--screenshots DIRECTORY]
//
// --once measures one start; with --screenshots, the program is stopped (SIGSTOP) at each
// drawing on its window until the recorded moment and the screen is written to DIRECTORY, so
// that what the window showed then can be looked at (drawing the program had already sent may
// be in it too). BENCH_TRACE=1 writes every event about the watched windows, with its time,
// on the error output.
#include <QDir>
#include <QImage>
#include <QRegion>
#include <QTemporaryDir>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char **environ;

namespace {

// A start that has not painted after this long, or a program that has not ended this long
// after its window was closed, is a failed run (every core may be busy).
const qint64 PaintPatienceMs = 60000;
const qint64 EndPatienceMs = 30000;

qint64 monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool tracing()
{
    static const bool trace = std::getenv("BENCH_TRACE") != nullptr;
    return trace;
}

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> reply(T *r)
{
    return Reply<T>(r, &std::free);
}

struct XServer
{
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    QRect screen;
    uint8_t damageEvent = 0;
    xcb_atom_t netWmName = 0;
    xcb_atom_t utf8String = 0;
    xcb_atom_t netWmPid = 0;
    xcb_atom_t wmProtocols = 0;
    xcb_atom_t wmDeleteWindow = 0;
};

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const auto r = reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool openDisplay(XServer &x)
{
    int screenNumber = 0;
    x.connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x.connection)) {
        std::fprintf(stderr, "bench_firstframe: cannot open the display (DISPLAY=%s)\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return false;
    }
    xcb_connection_t *c = x.connection;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return false;
    x.root = screens.data->root;
    x.screen = QRect(0, 0, screens.data->width_in_pixels, screens.data->height_in_pixels);
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "bench_firstframe: the display has no Damage extension\n");
        return false;
    }
    x.damageEvent = damage->first_event;
    // The extension answers only a client that has asked for its version.
    const auto version = reply(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    if (!version) {
        std::fprintf(stderr, "bench_firstframe: the Damage extension does not answer\n");
        return false;
    }
    x.netWmName = atom(c, "_NET_WM_NAME");
    x.utf8String = atom(c, "UTF8_STRING");
    x.netWmPid = atom(c, "_NET_WM_PID");
    x.wmProtocols = atom(c, "WM_PROTOCOLS");
    x.wmDeleteWindow = atom(c, "WM_DELETE_WINDOW");
    // The started programs do not share the connection.
    fcntl(xcb_get_file_descriptor(c), F_SETFD, FD_CLOEXEC);
    // Every new top-level window is told.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, x.root, XCB_CW_EVENT_MASK, &mask);
    // The pointer waits in a corner, away from anything a window shows that reacts to it.
    xcb_warp_pointer(c, XCB_NONE, x.root, 0, 0, 0, 0, 2, 2);
    xcb_flush(c);
    return true;
}

std::string textProperty(const XServer &x, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_connection_t *c = x.connection;
    const auto r = reply(xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 256), nullptr));
    if (!r || r->format != 8)
        return {};
    return std::string(static_cast<const char *>(xcb_get_property_value(r.get())),
                       size_t(xcb_get_property_value_length(r.get())));
}

std::string windowName(const XServer &x, xcb_window_t window)
{
    const std::string name = textProperty(x, window, x.netWmName, x.utf8String);
    return name.empty() ? textProperty(x, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY) : name;
}

// The process that says it owns the window, or -1 when it says nothing.
long windowPid(const XServer &x, xcb_window_t window)
{
    xcb_connection_t *c = x.connection;
    const auto r = reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, x.netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4)
        return -1;
    return long(*static_cast<const uint32_t *>(xcb_get_property_value(r.get())));
}

// The part of the window inside the screen, in the window's coordinates; empty when the window
// is gone.
QRect visiblePart(const XServer &x, xcb_window_t window)
{
    xcb_connection_t *c = x.connection;
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(c, window);
    const xcb_translate_coordinates_cookie_t originCookie = xcb_translate_coordinates(c, window, x.root, 0, 0);
    const auto geometry = reply(xcb_get_geometry_reply(c, geometryCookie, nullptr));
    const auto origin = reply(xcb_translate_coordinates_reply(c, originCookie, nullptr));
    if (!geometry || !origin)
        return {};
    const QPoint at(origin->dst_x, origin->dst_y);
    return QRect(0, 0, geometry->width, geometry->height) & x.screen.translated(-at);
}

// The whole screen as an image.
QImage grabScreen(const XServer &x)
{
    xcb_connection_t *c = x.connection;
    const int w = x.screen.width();
    const int h = x.screen.height();
    const auto r = reply(xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, x.root, 0, 0, uint16_t(w), uint16_t(h), ~0u), nullptr));
    if (!r || r->depth != 24 || xcb_get_image_data_length(r.get()) < w * h * 4)
        return {};
    return QImage(xcb_get_image_data(r.get()), w, h, w * 4, QImage::Format_RGB32).copy();
}

struct Program
{
    std::string name; // "settings" or "bare"
    std::string path;
};

// A top-level window made while the process starts.
struct Window
{
    bool setup = false; // titled "Setup" and of the started process
    bool mapped = false;
    bool mappedUnseen = false; // mapped before its damage object was made
    // Events older than this request are already in what the window was first seen as.
    uint32_t seenFrom = 0;
    QRect visible;
    QRegion drawn; // since it was mapped
};

struct Outcome
{
    bool ok = false;
    double milliseconds = 0;
    std::string failure;
};

class Run
{
public:
    Run(XServer &x, const Program &program, const QString &screenshots, int number)
        : m_x(x)
        , m_program(program)
        , m_screenshots(screenshots)
        , m_number(number)
    {
    }

    Outcome measure()
    {
        Outcome outcome;
        QTemporaryDir config;
        if (!config.isValid()) {
            outcome.failure = "no settings folder of its own";
            return outcome;
        }
        // The environment is made before the fork: the child only executes.
        std::vector<std::string> environment;
        for (char **e = environ; *e; ++e) {
            if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0)
                environment.emplace_back(*e);
        }
        environment.push_back("XDG_CONFIG_HOME=" + config.path().toStdString());
        std::vector<char *> envp;
        for (std::string &e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string path = m_program.path;
        char *argv[] = {path.data(), nullptr};

        m_start = monotonicNanoseconds();
        m_pid = fork();
        if (m_pid < 0) {
            outcome.failure = std::string("cannot fork: ") + std::strerror(errno);
            return outcome;
        }
        if (m_pid == 0) {
            // What the program writes stays off the figures' output.
            dup2(STDERR_FILENO, STDOUT_FILENO);
            execve(path.c_str(), argv, envp.data());
            _exit(127);
        }
        qint64 painted = 0;
        std::string failure;
        const qint64 deadline = m_start + PaintPatienceMs * 1000000;
        while (!painted && failure.empty()) {
            painted = handleEvents(failure);
            if (painted || !failure.empty())
                break;
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = 0;
                failure = "the program ended before its window was painted (" + describe(status) + ")";
            } else if (monotonicNanoseconds() > deadline) {
                failure = "no painted Setup window within " + std::to_string(PaintPatienceMs / 1000) + " s";
            } else {
                pollDisplay(20);
            }
        }
        const std::string ending = end();
        if (failure.empty())
            failure = ending;
        if (!failure.empty()) {
            outcome.failure = failure;
            return outcome;
        }
        outcome.ok = true;
        outcome.milliseconds = (painted - m_start) / 1e6;
        return outcome;
    }

private:
    static std::string describe(int status)
    {
        if (WIFEXITED(status))
            return "status " + std::to_string(WEXITSTATUS(status));
        if (WIFSIGNALED(status))
            return std::string("signal ") + strsignal(WTERMSIG(status));
        return "status " + std::to_string(status);
    }

    void trace(xcb_window_t window, const char *what, const std::string &detail = {}) const
    {
        if (tracing())
            std::fprintf(stderr, "%9.3f ms  0x%08x %-10s %s\n", (monotonicNanoseconds() - m_start) / 1e6, window, what,
                         detail.c_str());
    }

    void pollDisplay(int ms)
    {
        xcb_flush(m_x.connection);
        pollfd fd{xcb_get_file_descriptor(m_x.connection), POLLIN, 0};
        poll(&fd, 1, ms);
    }

    void readIdentity(xcb_window_t id, Window &window)
    {
        const std::string name = windowName(m_x, id);
        const long pid = windowPid(m_x, id);
        const bool setup = name == "Setup" && (pid < 0 || pid == long(m_pid));
        if (setup != window.setup)
            trace(id, "named", "\"" + name + "\" pid " + std::to_string(pid));
        window.setup = setup;
    }

    void seeNewWindow(xcb_window_t id)
    {
        xcb_connection_t *c = m_x.connection;
        // Damage first: whatever is drawn on it from now on is told.
        xcb_damage_create(c, xcb_generate_id(c), id, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &mask);
        // Answered after both requests: a window not mapped then has had nothing drawn on it
        // that the damage object missed, and every later map of it is told.
        const xcb_get_window_attributes_cookie_t cookie = xcb_get_window_attributes(c, id);
        const auto attributes = reply(xcb_get_window_attributes_reply(c, cookie, nullptr));
        if (!attributes)
            return; // already gone
        Window &window = m_windows[id];
        window.seenFrom = cookie.sequence;
        window.mappedUnseen = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
        window.mapped = window.mappedUnseen;
        trace(id, "created", window.mappedUnseen ? "(already mapped)" : "");
        readIdentity(id, window);
    }

    // Handles the events that have come; returns when the first frame was complete (0 while it
    // is not) and sets failure when the run cannot go on.
    qint64 handleEvents(std::string &failure)
    {
        xcb_connection_t *c = m_x.connection;
        while (xcb_generic_event_t *raw = xcb_poll_for_event(c)) {
            const qint64 now = monotonicNanoseconds();
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
            const uint8_t type = event->response_type & 0x7f;
            if (type == 0)
                continue; // an error about a window already gone
            if (type == XCB_CREATE_NOTIFY) {
                const auto *e = reinterpret_cast<xcb_create_notify_event_t *>(raw);
                if (e->parent == m_x.root && !e->override_redirect)
                    seeNewWindow(e->window);
                continue;
            }
            if (type == m_x.damageEvent + XCB_DAMAGE_NOTIFY) {
                const auto *e = reinterpret_cast<xcb_damage_notify_event_t *>(raw);
                const qint64 done = noteDrawing(e->drawable, QRect(e->area.x, e->area.y, e->area.width, e->area.height),
                                                now, failure);
                if (done || !failure.empty())
                    return done;
                continue;
            }
            xcb_window_t id = 0;
            switch (type) {
            case XCB_PROPERTY_NOTIFY: id = reinterpret_cast<xcb_property_notify_event_t *>(raw)->window; break;
            case XCB_MAP_NOTIFY: id = reinterpret_cast<xcb_map_notify_event_t *>(raw)->window; break;
            case XCB_UNMAP_NOTIFY: id = reinterpret_cast<xcb_unmap_notify_event_t *>(raw)->window; break;
            case XCB_CONFIGURE_NOTIFY: id = reinterpret_cast<xcb_configure_notify_event_t *>(raw)->window; break;
            case XCB_DESTROY_NOTIFY: id = reinterpret_cast<xcb_destroy_notify_event_t *>(raw)->window; break;
            default: continue;
            }
            const auto found = m_windows.find(id);
            if (found == m_windows.end())
                continue;
            Window &window = found->second;
            // A map or unmap that came before the window was first seen is in what was seen.
            if (type != XCB_PROPERTY_NOTIFY && event->full_sequence < window.seenFrom)
                continue;
            switch (type) {
            case XCB_PROPERTY_NOTIFY: {
                const xcb_atom_t property = reinterpret_cast<xcb_property_notify_event_t *>(raw)->atom;
                if (property == m_x.netWmName || property == XCB_ATOM_WM_NAME || property == m_x.netWmPid)
                    readIdentity(id, window);
                break;
            }
            case XCB_MAP_NOTIFY:
                // The same map is told twice to a child of the root (as the root's child and as
                // the window itself).
                if (window.mapped)
                    break;
                // A map after the window was watched: all drawing since is seen.
                window.mapped = true;
                window.mappedUnseen = false;
                window.drawn = QRegion();
                window.visible = visiblePart(m_x, id);
                trace(id, "mapped", rectText(window.visible));
                break;
            case XCB_UNMAP_NOTIFY:
                window.mapped = false;
                trace(id, "unmapped");
                break;
            case XCB_CONFIGURE_NOTIFY:
                if (window.mapped) {
                    window.visible = visiblePart(m_x, id);
                    trace(id, "configured", rectText(window.visible));
                }
                break;
            case XCB_DESTROY_NOTIFY: m_windows.erase(found); break;
            }
        }
        if (xcb_connection_has_error(c))
            failure = "the connection to the display broke";
        return 0;
    }

    static std::string rectText(const QRect &r)
    {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
            + std::to_string(r.height());
    }

    qint64 noteDrawing(xcb_window_t id, const QRect &area, qint64 now, std::string &failure)
    {
        const auto found = m_windows.find(id);
        if (m_window || found == m_windows.end() || !found->second.setup || !found->second.mapped)
            return 0;
        Window &window = found->second;
        if (window.mappedUnseen) {
            failure = "the Setup window was mapped before it could be watched";
            return 0;
        }
        window.drawn += area;
        const QRegion missing = QRegion(window.visible) - window.drawn;
        const bool complete = !window.visible.isEmpty() && missing.isEmpty();
        if (tracing()) {
            qint64 missingPixels = 0;
            for (const QRect &r : missing)
                missingPixels += qint64(r.width()) * r.height();
            trace(id, "drawn", rectText(area) + ", " + std::to_string(missingPixels) + " pixels not yet");
        }
        if (!m_screenshots.isEmpty())
            screenshot(complete);
        if (!complete)
            return 0;
        m_window = id;
        return now;
    }

    // The screen as it is with the program stopped at this drawing.
    void screenshot(bool recorded)
    {
        kill(m_pid, SIGSTOP);
        const QImage screen = grabScreen(m_x);
        const QString file = QDir(m_screenshots).filePath(QStringLiteral("%1-%2-%3%4.png")
                                                              .arg(QString::fromStdString(m_program.name))
                                                              .arg(m_number)
                                                              .arg(++m_shots, 3, 10, QLatin1Char('0'))
                                                              .arg(recorded ? QStringLiteral("-recorded") : QString()));
        if (screen.isNull() || !screen.save(file))
            std::fprintf(stderr, "bench_firstframe: cannot write %s\n", qPrintable(file));
        kill(m_pid, SIGCONT);
    }

    // Closes the window as its close box does and waits for the program to end by itself;
    // one that does not is ended. Returns what went wrong, if anything.
    std::string end()
    {
        if (!m_pid)
            return {};
        xcb_connection_t *c = m_x.connection;
        if (m_window) {
            xcb_client_message_event_t close{};
            close.response_type = XCB_CLIENT_MESSAGE;
            close.format = 32;
            close.window = m_window;
            close.type = m_x.wmProtocols;
            close.data.data32[0] = m_x.wmDeleteWindow;
            close.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(c, 0, m_window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&close));
            xcb_flush(c);
        }
        std::string problem;
        int status = 0;
        const qint64 deadline = monotonicNanoseconds() + EndPatienceMs * 1000000;
        while (m_window) {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = 0;
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                    problem = "the program ended with " + describe(status) + " when its window was closed";
                return problem;
            }
            if (monotonicNanoseconds() > deadline) {
                problem = "the program did not end within " + std::to_string(EndPatienceMs / 1000)
                    + " s of its window being closed";
                break;
            }
            // Events keep coming (the window manager's, the program's); they are only read.
            std::string ignored;
            handleEvents(ignored);
            pollDisplay(20);
        }
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 250 && waitpid(m_pid, &status, WNOHANG) != m_pid; ++i)
            usleep(20000);
        if (waitpid(m_pid, &status, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
        m_pid = 0;
        return problem;
    }

    XServer &m_x;
    const Program &m_program;
    QString m_screenshots;
    int m_number = 0;
    int m_shots = 0;
    qint64 m_start = 0;
    pid_t m_pid = 0;
    xcb_window_t m_window = 0;
    std::map<xcb_window_t, Window> m_windows;
};

// The events of a run that has ended (its windows going away) are read before the next starts.
void drain(XServer &x)
{
    const qint64 until = monotonicNanoseconds() + 200000000;
    while (monotonicNanoseconds() < until) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x.connection))
            std::free(event);
        xcb_flush(x.connection);
        pollfd fd{xcb_get_file_descriptor(x.connection), POLLIN, 0};
        poll(&fd, 1, 20);
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

Outcome measureOnce(XServer &x, const Program &program, const QString &screenshots, int number)
{
    Run run(x, program, screenshots, number);
    const Outcome outcome = run.measure();
    drain(x);
    if (!outcome.ok)
        std::fprintf(stderr, "bench_firstframe: %s run %d failed: %s\n", program.name.c_str(), number,
                     outcome.failure.c_str());
    else if (tracing())
        std::fprintf(stderr, "bench_firstframe: %s run %d: %.3f ms\n", program.name.c_str(), number,
                     outcome.milliseconds);
    return outcome;
}

int runPairs(XServer &x, const Program &subject, const Program &reference, int pairs)
{
    std::map<std::string, std::vector<double>> samples;
    int failures = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        // Alternate the order so that neither always follows the other.
        const Program *order[2] = {&subject, &reference};
        if (pair % 2)
            std::swap(order[0], order[1]);
        for (const Program *program : order) {
            const Outcome outcome = measureOnce(x, *program, QString(), pair + 1);
            if (outcome.ok)
                samples[program->name].push_back(outcome.milliseconds);
            else
                ++failures;
        }
    }
    std::printf("%d %s, medians\n", pairs, pairs == 1 ? "pair" : "pairs");
    for (const Program *program : {&subject, &reference}) {
        if (samples[program->name].empty()) {
            std::fprintf(stderr, "bench_firstframe: no figure startup_firstframe_settings_vs_bare: every run of %s failed\n",
                         program->name.c_str());
            return 1;
        }
    }
    const double s = median(samples[subject.name]);
    const double r = median(samples[reference.name]);
    std::printf("figure startup_firstframe_settings_vs_bare subject_ms %.1f reference_ms %.1f ratio %.2f goal %g\n", s,
                r, s / r, 1.05);
    std::fflush(stdout);
    if (failures)
        std::fprintf(stderr, "bench_firstframe: %d of %d runs failed\n", failures, 2 * pairs);
    return failures ? 1 : 0;
}

int usage()
{
    std::fprintf(stderr, "usage: bench_firstframe [pairs]\n"
                         "       bench_firstframe --once settings|bare [--screenshots DIRECTORY]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    const Program subject{"settings", FIRSTFRAME_SUBJECT};
    const Program reference{"bare", FIRSTFRAME_REFERENCE};
    int pairs = 21;
    const Program *once = nullptr;
    QString screenshots;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--once" && i + 1 < argc) {
            const std::string name = argv[++i];
            once = name == subject.name ? &subject : name == reference.name ? &reference : nullptr;
            if (!once)
                return usage();
        } else if (argument == "--screenshots" && i + 1 < argc) {
            screenshots = QString::fromLocal8Bit(argv[++i]);
            if (!QDir().mkpath(screenshots))
                return usage();
        } else if (!argument.empty() && argument.find_first_not_of("0123456789") == std::string::npos) {
            pairs = std::max(1, std::atoi(argument.c_str()));
        } else {
            return usage();
        }
    }
    if (!screenshots.isEmpty() && !once)
        return usage();
    XServer x;
    int status = 1;
    if (openDisplay(x)) {
        if (!once) {
            status = runPairs(x, subject, reference, pairs);
        } else if (const Outcome outcome = measureOnce(x, *once, screenshots, 1); outcome.ok) {
            std::printf("firstframe %s %.3f ms\n", once->name.c_str(), outcome.milliseconds);
            status = 0;
        }
    }
    // Even a connection that failed is the library's to free.
    if (x.connection)
        xcb_disconnect(x.connection);
    return status;
}
