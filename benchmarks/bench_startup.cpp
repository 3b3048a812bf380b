// Start-up, hover and peak memory of the Settings main window against a bare Qt window showing
// the same photograph, and of a board of 1,000 highlights against the program's own board.
//
// Run without a mode it is the driver: it starts itself once per case and repetition, the
// cases interleaved, in a child process each, and prints medians and ratios. Each child
// reports when its window has painted, counted from the moment the driver started it, so
// loading the program is part of the figure. Run it on a display with a window manager (the
// script tests/realwindow/run-with-display.sh gives one): pointer, activation and painting
// then go through a real X server as on a desktop.
//
// Start-up ends once the window's first paint has handled the board and built every
// highlight's looks (the bare window: its first paint); hover runs from the pointer entering
// the first highlight to the popup's first paint (the bare window: from entering a spot of the
// same place to the first paint of a plain tool window of the popup's size); the help window
// opens 100 ms after the first activation by design, so its figure has no reference. Peak
// memory is each child's peak resident size.
//
//     bench_startup [repetitions]
//     bench_startup --write-board DIRECTORY     (the 1,000-highlight layout alone)
//     BENCH_TRACE=1 bench_startup --child 0 settings   (one child, its phases and slow events)
#include "app/settingsprogram.h"
#include "app/template.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/helpform.h"
#include "setupctrls/highlightkinds.h"
#include "setupctrls/popupform.h"
#include "toolkit/application.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMetaEnum>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The layout and photograph bundled with the program's form library (outside any namespace:
// the macro declares the library's function).
static void initResources()
{
    Q_INIT_RESOURCE(settings);
}

namespace {

qint64 monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// ---- The child: one window, its figures on standard output --------------------------------

// Notes which windows have received a paint event; with BENCH_TRACE set, also writes when
// windows show, are entered, activated, exposed and painted.
class PaintWatch : public QObject
{
public:
    std::function<void(QWidget *window)> painted;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        static const bool trace = qEnvironmentVariableIsSet("BENCH_TRACE");
        static const QSet<QEvent::Type> traced{QEvent::Enter, QEvent::WindowActivate, QEvent::Show, QEvent::Paint,
                                              QEvent::Expose};
        if (trace && traced.contains(event->type()))
            std::fprintf(stderr, "%.3f %d %s %s\n", monotonicNanoseconds() / 1e6, int(event->type()),
                         object->metaObject()->className(), qPrintable(object->objectName()));
        // Only painting on screen counts, not a paint into an image (a grab or a render).
        if (event->type() == QEvent::Paint && object->isWidgetType() && painted) {
            QWidget *window = static_cast<QWidget *>(object)->window();
            if (window->windowHandle() && window->windowHandle()->isExposed())
                painted(window);
        }
        return false;
    }
};

// Checked after every event the application handles, so that a figure ends when the event
// that completes it has been handled, not when the rest of its batch has.
std::function<void()> g_afterEvent;

// The moment a condition first held, taken right after the event that made it hold.
struct Milestone
{
    std::function<bool()> condition;
    qint64 reached = 0;
    void check()
    {
        if (!reached && condition && condition())
            reached = monotonicNanoseconds();
    }
};

// Runs the event loop until done() holds and returns when it first held (0 after the time
// out); the paint events it waits for are then handled.
qint64 waitUntil(const std::function<bool()> &done, int timeoutMs = 20000)
{
    Milestone milestone{done};
    g_afterEvent = [&milestone] { milestone.check(); };
    QElapsedTimer timer;
    timer.start();
    milestone.check();
    while (!milestone.reached && timer.elapsed() <= timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    g_afterEvent = nullptr;
    return milestone.reached;
}

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// With BENCH_TRACE set, the phases of a child's start on the error output.
qint64 g_spawned = 0;
void phase(const char *name)
{
    static const bool trace = qEnvironmentVariableIsSet("BENCH_TRACE");
    if (trace)
        std::fprintf(stderr, "phase %-20s %8.3f ms\n", name, (monotonicNanoseconds() - g_spawned) / 1e6);
}

void report(const char *name, qint64 nanoseconds)
{
    std::printf("%s %.3f\n", name, nanoseconds / 1e6);
    std::fflush(stdout);
}

// Away from the board and from where any window opens: the pointer waits there while the
// window starts, so that no highlight is entered before the hover is measured.
const QPoint RestingPlace(2, 2);

// The pointer goes from its resting place into the target.
qint64 hoverInto(QWidget *target, const std::function<bool()> &popupPainted)
{
    QCursor::setPos(RestingPlace);
    settle(150);
    const QPoint centre = target->mapToGlobal(target->rect().center());
    const qint64 start = monotonicNanoseconds();
    QCursor::setPos(centre);
    const qint64 painted = waitUntil(popupPainted);
    return painted ? painted - start : -1;
}

// A highlight's stand-in on the bare window: entering it shows a plain tool window of the
// popup's size with the popup's kind of content.
class Spot : public QWidget
{
public:
    Spot(QWidget *parent, QSize toolSize)
        : QWidget(parent)
        , m_toolSize(toolSize)
    {
    }
    QPointer<QWidget> tool;

    // The program has made text boxes and buttons before its first popup (its help and support
    // windows); one hidden window of the same kind gives the bare process the same start.
    void warmUp()
    {
        std::unique_ptr<QWidget> hidden(makeTool());
        hidden->ensurePolished();
        hidden->adjustSize();
    }

protected:
    void enterEvent(QEnterEvent *) override
    {
        if (tool) {
            tool->show();
            return;
        }
        tool = makeTool();
        tool->resize(m_toolSize);
        tool->move(window()->geometry().topLeft() + QPoint(80, 180));
        tool->show();
        tool->activateWindow();
    }

private:
    QWidget *makeTool()
    {
        auto *tool = new QWidget(window(), Qt::Tool);
        tool->setWindowTitle(QStringLiteral("DIO Headers"));
        auto *layout = new QVBoxLayout(tool);
        auto *memo = new QPlainTextEdit(tool);
        memo->setPlainText(QStringLiteral("These three 50 pin headers are used to connect the boards inputs. "
                                          "For more information see the manual"));
        layout->addWidget(memo);
        auto *buttons = new QHBoxLayout;
        for (const char *caption : {"< &Previous", "&Next >", "&Done"})
            buttons->addWidget(new QPushButton(QString::fromLatin1(caption), tool));
        layout->addLayout(buttons);
        return tool;
    }

    QSize m_toolSize;
};

int runBare(qint64 spawned, QSize toolSize)
{
    phase("application");
    const QImage photo(QStringLiteral(":/card.jpg"));
    phase("photograph read");
    QLabel window;
    window.setAlignment(Qt::AlignCenter);
    window.setAutoFillBackground(true);
    window.setStyleSheet(QString());
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.setPixmap(QPixmap::fromImage(photo));
    window.setWindowTitle(QStringLiteral("Setup"));
    // Where the first highlight lies on the photograph, with the photograph centred.
    auto *spot = new Spot(&window, toolSize);
    spot->resize(25, 217);

    PaintWatch watch;
    bool windowPainted = false;
    bool toolPainted = false;
    watch.painted = [&](QWidget *w) {
        if (w == &window)
            windowPainted = true;
        else if (spot->tool && w == spot->tool)
            toolPainted = true;
    };
    qApp->installEventFilter(&watch);
    window.showMaximized();
    phase("shown");
    const qint64 painted = waitUntil([&] { return windowPainted; });
    if (!painted)
        return 1;
    report("startup", painted - spawned);

    spot->move((window.width() - photo.width()) / 2 + 160, (window.height() - photo.height()) / 2 + 80);
    spot->warmUp();
    settle(400);
    if (spot->tool) {
        std::fprintf(stderr, "bench_startup: the tool window opened before the pointer moved\n");
        return 1;
    }
    const qint64 hover = hoverInto(spot, [&] { return toolPainted; });
    if (hover < 0)
        return 1;
    report("hover", hover);
    return 0;
}

int runSettings(qint64 spawned, const QString &layoutPath)
{
    phase("application");
    SetupProgram program = settingsProgram();
    program.setLayoutPath(layoutPath);
    program.registerClasses();
    PaintWatch watch;
    QPointer<QWidget> helpWindow;
    QPointer<QWidget> popupWindow;
    bool helpPainted = false;
    bool popupPainted = false;
    watch.painted = [&](QWidget *w) {
        if (w->inherits("THelpForm")) {
            helpWindow = w;
            helpPainted = true;
        } else if (w->inherits("TPopupForm")) {
            popupWindow = w;
            popupPainted = true;
        }
    };
    qApp->installEventFilter(&watch);

    const std::unique_ptr<tk::LayoutMainWindow> created = program.createMainForm();
    auto *form = qobject_cast<TMainForm *>(created.get());
    if (!form)
        return 1;
    phase("form created");
    tk::Application::setMainForm(form);
    MainForm = form;
    form->showAsDesigned();
    phase("shown");
    const QList<TBoardHighlight *> highlights = form->BoardImage1->findChildren<TBoardHighlight *>();
    // Checked after every event: the first highlight not yet prepared is remembered, so that
    // a large board does not make the check itself costly.
    int unprepared = 0;
    const qint64 looksBuilt = waitUntil([&] {
        while (unprepared < highlights.size() && highlights.at(unprepared)->isPrepared())
            ++unprepared;
        return unprepared == highlights.size();
    });
    if (!looksBuilt)
        return 1;
    report("startup", looksBuilt - spawned);

    const qint64 helpShown = waitUntil([&] { return helpPainted; });
    if (!helpShown)
        return 1;
    report("help", helpShown - spawned);
    // The help window would stand between the pointer and the board.
    if (helpWindow)
        helpWindow->close();
    form->activateWindow();
    settle(400);

    TBoardHighlight *target = form->BoardImage1->first();
    if (popupWindow) {
        std::fprintf(stderr, "bench_startup: the popup opened before the pointer moved\n");
        return 1;
    }
    const qint64 hover = hoverInto(target, [&] { return popupPainted; });
    if (hover < 0)
        return 1;
    report("hover", hover);
    if (popupWindow)
        std::printf("popup %d %d\n", popupWindow->width(), popupWindow->height());
    MainForm = nullptr;
    tk::Application::setMainForm(nullptr);
    return 0;
}

// With BENCH_TRACE set, reports every event that takes 2 ms or more to handle.
template <class Base>
class TracingApplication : public Base
{
public:
    using Base::Base;
    bool notify(QObject *receiver, QEvent *event) override
    {
        static const bool trace = qEnvironmentVariableIsSet("BENCH_TRACE");
        if (!trace) {
            const bool handled = Base::notify(receiver, event);
            if (g_afterEvent)
                g_afterEvent();
            return handled;
        }
        const qint64 start = monotonicNanoseconds();
        const int type = int(event->type());
        const bool handled = Base::notify(receiver, event);
        if (g_afterEvent)
            g_afterEvent();
        const qint64 took = monotonicNanoseconds() - start;
        if (took > 2000000)
            std::fprintf(stderr, "event %3d to %-24s %-20s at %8.3f took %7.3f ms\n", type,
                         receiver->metaObject()->className(), qPrintable(receiver->objectName()),
                         (start - g_spawned) / 1e6, took / 1e6);
        return handled;
    }
};

int runChild(const std::string &mode, qint64 spawned, char **extra, int extraCount, int argc, char **argv)
{
    g_spawned = spawned;
    phase("main");
    initResources();
    if (mode == "bare") {
        TracingApplication<QApplication> app(argc, argv);
        QCursor::setPos(RestingPlace);
        QSize size(201, 122);
        if (extraCount >= 2)
            size = QSize(std::atoi(extra[0]), std::atoi(extra[1]));
        return runBare(spawned, size);
    }
    // The program's own application object, as its main() makes it.
    TracingApplication<tk::Application> app(argc, argv);
    QCursor::setPos(RestingPlace);
    if (mode == "settings")
        return runSettings(spawned, QStringLiteral(":/mainform.json"));
    if (mode == "board" && extraCount >= 1)
        return runSettings(spawned, QString::fromLocal8Bit(extra[0]));
    std::fprintf(stderr, "bench_startup: unknown mode %s\n", mode.c_str());
    return 2;
}

// ---- The driver ------------------------------------------------------------------------------

// The program's layout with its board carrying 1,000 highlights in 100 groups of 10, each group
// with one title and its own info panel, on the same photograph.
bool writeLargeBoard(const QString &directory, QString &layoutPath)
{
    QFile source(QStringLiteral(":/mainform.json"));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QJsonObject form = QJsonDocument::fromJson(source.readAll()).object();
    QJsonArray children = form.value(QStringLiteral("children")).toArray();
    QJsonObject board = children.at(0).toObject();
    QJsonObject panel = children.at(1).toObject();
    // The groups take every kind in turn.
    const std::vector<HighlightKind> &kinds = highlightKinds();
    const QMetaEnum typeNames = QMetaEnum::fromType<THighlightType>();
    QJsonArray highlights;
    QJsonArray panels;
    for (int group = 0; group < 100; ++group) {
        const QString panelName = group == 0 ? QStringLiteral("infoPanel") : QStringLiteral("infoPanel%1").arg(group + 1);
        QJsonObject groupPanel = panel;
        groupPanel.insert(QStringLiteral("name"), panelName);
        panels.append(groupPanel);
        for (int member = 0; member < 10; ++member) {
            const int index = group * 10 + member;
            QJsonObject properties{{"Left", (index % 40) * 15 + 1},
                                   {"Top", (index / 40) * 16 + 1},
                                   {"Width", 13},
                                   {"Height", 14},
                                   {"HighlightType", typeNames.valueToKey(kinds[size_t(group) % kinds.size()].type)},
                                   {"RadioPanel", panelName},
                                   {"Title", QStringLiteral("Group &%1").arg(group + 1)}};
            highlights.append(QJsonObject{{"class", "TBoardHighlight"},
                                          {"name", QStringLiteral("HeaderHighlight%1").arg(index + 1)},
                                          {"properties", properties}});
        }
    }
    board.insert(QStringLiteral("children"), highlights);
    QJsonArray newChildren{board};
    for (const QJsonValue &p : std::as_const(panels))
        newChildren.append(p);
    for (int i = 2; i < children.size(); ++i)
        newChildren.append(children.at(i));
    form.insert(QStringLiteral("children"), newChildren);

    layoutPath = directory + QStringLiteral("/board1000.json");
    QFile layout(layoutPath);
    if (!layout.open(QIODevice::WriteOnly) || layout.write(QJsonDocument(form).toJson()) < 0)
        return false;
    layout.close();
    QFile::remove(directory + QStringLiteral("/card.jpg"));
    return QFile::copy(QStringLiteral(":/card.jpg"), directory + QStringLiteral("/card.jpg"));
}

struct ChildResult
{
    bool ok = false;
    std::map<std::string, double> figures; // milliseconds
    long peakKilobytes = 0;
    int popupWidth = 0;
    int popupHeight = 0;
};

ChildResult runCase(const char *self, const std::vector<std::string> &arguments)
{
    ChildResult result;
    int out[2];
    if (pipe(out) != 0)
        return result;
    const qint64 spawned = monotonicNanoseconds();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<std::string> all{self, "--child", std::to_string(spawned)};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char *> argv;
        for (std::string &a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(self, argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) < 0)
        return result;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.peakKilobytes = usage.ru_maxrss;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        char name[64];
        double value = 0;
        int w = 0, h = 0;
        if (std::sscanf(line.c_str(), "popup %d %d", &w, &h) == 2) {
            result.popupWidth = w;
            result.popupHeight = h;
        } else if (std::sscanf(line.c_str(), "%63s %lf", name, &value) == 2) {
            result.figures[name] = value;
        }
    }
    return result;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int runDriver(const char *self, int repetitions)
{
    initResources();
    QTemporaryDir directory;
    QString largeBoard;
    if (!directory.isValid() || !writeLargeBoard(directory.path(), largeBoard)) {
        std::fprintf(stderr, "bench_startup: cannot write the 1,000-highlight layout\n");
        return 1;
    }
    struct Case
    {
        std::string name;
        std::vector<std::string> arguments;
    };
    std::vector<Case> cases = {{"bare", {"bare"}},
                               {"settings", {"settings"}},
                               {"board1000", {"board", largeBoard.toStdString()}}};
    std::map<std::string, std::map<std::string, std::vector<double>>> samples;
    int failures = 0;
    for (int r = 0; r < repetitions; ++r) {
        // Alternate the order so that no case always follows the same one.
        std::vector<Case> order = cases;
        if (r % 2)
            std::reverse(order.begin(), order.end());
        for (Case &c : order) {
            const ChildResult result = runCase(self, c.arguments);
            if (!result.ok) {
                ++failures;
                std::fprintf(stderr, "bench_startup: %s run %d failed\n", c.name.c_str(), r + 1);
                continue;
            }
            for (const auto &[name, value] : result.figures)
                samples[c.name][name].push_back(value);
            samples[c.name]["peak_rss"].push_back(result.peakKilobytes / 1024.0);
            // The bare tool window takes the size the program's popup had.
            if (c.name == "settings" && result.popupWidth > 0) {
                for (Case &other : cases)
                    if (other.name == "bare")
                        other.arguments = {"bare", std::to_string(result.popupWidth),
                                           std::to_string(result.popupHeight)};
            }
        }
    }
    // A figure whose case never ran to its end has no samples: it is reported as missing, never
    // printed as a zero.
    bool missing = false;
    auto line = [&](const char *figure, const char *subjectCase, const char *subjectFigure, const char *referenceCase,
                    const char *referenceFigure, const char *unit, double goal) {
        const std::vector<double> &subject = samples[subjectCase][subjectFigure];
        const std::vector<double> *reference = referenceCase ? &samples[referenceCase][referenceFigure] : nullptr;
        if (subject.empty() || (reference && reference->empty())) {
            std::fprintf(stderr, "bench_startup: no figure %s: every run of the case %s failed\n", figure,
                         subject.empty() ? subjectCase : referenceCase);
            missing = true;
            return;
        }
        if (reference)
            std::printf("figure %s subject_%s %.1f reference_%s %.1f ratio %.2f goal %g\n", figure, unit,
                        median(subject), unit, median(*reference), median(subject) / median(*reference), goal);
        else
            std::printf("figure %s subject_%s %.1f reference_%s - ratio - goal -\n", figure, unit, median(subject), unit);
    };
    std::printf("%d runs of each case, medians\n", repetitions);
    line("startup_settings_vs_bare", "settings", "startup", "bare", "startup", "ms", 1.05);
    line("help_window_painted", "settings", "help", nullptr, nullptr, "ms", 0);
    line("hover_settings_vs_bare_tool", "settings", "hover", "bare", "hover", "ms", 1.5);
    line("peak_memory_settings_vs_bare", "settings", "peak_rss", "bare", "peak_rss", "MiB", 1.05);
    line("startup_board1000_vs_settings", "board1000", "startup", "settings", "startup", "ms", 1.5);
    line("hover_board1000_vs_settings", "board1000", "hover", "settings", "hover", "ms", 2);
    line("help_window_board1000", "board1000", "help", nullptr, nullptr, "ms", 0);
    line("peak_memory_board1000", "board1000", "peak_rss", nullptr, nullptr, "MiB", 0);
    if (missing)
        return 1;
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0) {
        const qint64 spawned = std::atoll(argv[2]);
        int qtArgc = 1;
        return runChild(argv[3], spawned, argv + 4, argc - 4, qtArgc, argv);
    }
    if (argc == 3 && std::strcmp(argv[1], "--write-board") == 0) {
        // The 1,000-highlight layout alone, to profile a child by hand:
        //     bench_startup --child 0 board DIRECTORY/board1000.json
        initResources();
        QString layout;
        return writeLargeBoard(QString::fromLocal8Bit(argv[2]), layout) ? 0 : 1;
    }
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    return runDriver(argv[0], repetitions);
}
