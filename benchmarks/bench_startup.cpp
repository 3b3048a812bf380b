// Start-up, hover and peak memory of the Settings main window against a bare Qt window showing
// the same photograph, of a board of 1,000 highlights against the program's own board, and the
// zoom of a board of 100 highlights from 100 % to 200 % against one paint of it at 200 %.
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
// memory is each child's peak resident size. The zoom step runs from the step to the end of the
// next frame (the window painted and on screen), and on until every look is shaded again and
// painted; its reference is one whole frame of the board at 200 %. Shading the looks of all 100
// highlights again at 200 % in one go is timed beside that frame too.
//
//     bench_startup [repetitions]
//     bench_startup --write-board DIRECTORY     (the 1,000- and 100-highlight layouts alone)
//     BENCH_TRACE=1 bench_startup --child 0 settings   (one child, its phases and slow events)
//     BENCH_STARTUP_ONLY=1 bench_startup --child 0 settings   (ends once started: for a profile)
#include "programs/settings/settingsprogram.h"
#include "programs/settings/template.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/helpform.h"
#include "setupctrls/highlightkinds.h"
#include "setupctrls/popupform.h"
#include "setupctrls/setupsupporter.h"
#include "toolkit/application.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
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
// Told when a window's repaint request has been handled: the window painted and put on screen
// (the paint events inside it are events of their own, handled before it ends).
std::function<void(QObject *window)> g_frameDone;
// Told after every event, whoever waits: for what must be watched across several waits.
std::function<void()> g_everyEvent;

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
    if (qEnvironmentVariableIsSet("BENCH_STARTUP_ONLY"))
        std::_Exit(0);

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
    // As the program's main() and exec() start it: its names, its settings store (the zoom
    // kept there is read), its translations and its icon.
    program.setApplicationId(QStringLiteral("com.varnel.Settings"));
    program.setOrganization(QStringLiteral("Varnel"));
    program.prepareApplication();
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
    QApplication::setWindowIcon(program.windowIcon());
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
    // For a profile of the start alone.
    if (qEnvironmentVariableIsSet("BENCH_STARTUP_ONLY"))
        std::_Exit(0);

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

int failed(const char *what)
{
    std::fprintf(stderr, "bench_startup: %s\n", what);
    return 1;
}

// The board of 100 highlights shown at 200 % after 100 %: one frame at 200 %, the zoom step to
// its next frame and to every look shaded again and painted, and the shading alone.
int runZoom(qint64 spawned, const QString &layoutPath)
{
    SetupProgram program = settingsProgram();
    program.setLayoutPath(layoutPath);
    program.registerClasses();
    PaintWatch watch;
    std::unique_ptr<tk::LayoutMainWindow> created = program.createMainForm();
    auto *form = qobject_cast<TMainForm *>(created.get());
    if (!form)
        return 1;
    QWidget *window = form;
    int frames = 0;
    // When each frame of the window was done.
    std::vector<qint64> frameTimes;
    g_frameDone = [&](QObject *w) {
        if (w == window) {
            ++frames;
            frameTimes.push_back(monotonicNanoseconds());
        }
    };
    qApp->installEventFilter(&watch);
    tk::Application::setMainForm(form);
    MainForm = form;
    form->showAsDesigned();
    TBoardImage *board = form->BoardImage1;
    const QList<TBoardHighlight *> highlights = board->findChildren<TBoardHighlight *>();
    const auto allCurrent = [&] {
        for (const TBoardHighlight *highlight : highlights) {
            if (!highlight->isPrepared() || !highlight->looksCurrent())
                return false;
        }
        return !board->reshadePending();
    };
    if (!waitUntil(allCurrent))
        return failed("the looks were not all built");
    report("startup", monotonicNanoseconds() - spawned);
    // The help window opens by itself and would be painted in between.
    if (!waitUntil([&] { return form->SetSup->helpForm() && form->SetSup->helpForm()->isVisible(); }))
        return failed("the help window did not open");
    form->SetSup->helpForm()->close();
    settle(300);

    // Runs the event loop until the next frame of the main window after start has been shown.
    const auto nextFrame = [&](qint64 start) {
        const int before = frames;
        const qint64 shown = waitUntil([&] { return frames > before; });
        return shown ? shown - start : -1;
    };
    // The number of frames done when every look was first current again, watched after every
    // event: a wait ends with the batch of events that met it, and on a quick turn the looks
    // are all shaded again, and shown, within the batch of the step's own frame.
    bool currentSeen = false;
    int framesThen = 0;
    const auto noteCurrent = [&] {
        if (!currentSeen && allCurrent()) {
            currentSeen = true;
            framesThen = frames;
        }
    };
    const auto median = [](std::vector<qint64> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    std::vector<qint64> paints;
    std::vector<qint64> steps;
    std::vector<qint64> completions;
    std::vector<qint64> reshades;
    for (int round = 0; round < 5; ++round) {
        // From 100 %, every look current, to 200 %.
        board->setZoom(1.0);
        board->finishReshading();
        settle(150);
        qint64 start = monotonicNanoseconds();
        currentSeen = false;
        board->setZoom(2.0);
        // Watched from the step's end on: while the board and its controls are resized one by
        // one, the controls not yet resized still show looks of their size.
        g_everyEvent = noteCurrent;
        const qint64 step = nextFrame(start);
        // Then on to the first frame after every look is current again.
        const bool complete = step >= 0 && waitUntil([&] { return currentSeen && frames > framesThen; });
        g_everyEvent = nullptr;
        if (step < 0)
            return failed("no frame after the zoom step");
        if (!complete)
            return failed("no frame with every look shaded again after the zoom step");
        steps.push_back(step);
        completions.push_back(frameTimes.at(size_t(framesThen)) - start);
        settle(150);

        // One whole frame of the board at 200 %, looks current.
        start = monotonicNanoseconds();
        board->update();
        const qint64 paint = nextFrame(start);
        if (paint < 0)
            return failed("no frame after the repaint");
        paints.push_back(paint);

        // Shading every look again at 200 %, from 100 %, in one go.
        board->setZoom(1.0);
        board->finishReshading();
        settle(150);
        board->setZoom(2.0);
        start = monotonicNanoseconds();
        board->finishReshading();
        reshades.push_back(monotonicNanoseconds() - start);
        settle(150);
    }
    report("paint200", median(paints));
    report("zoomframe", median(steps));
    report("zoomcomplete", median(completions));
    report("reshade", median(reshades));
    g_frameDone = nullptr;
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
        const bool frame = event->type() == QEvent::UpdateRequest && receiver->isWidgetType();
        if (!trace) {
            const bool handled = Base::notify(receiver, event);
            if (frame && g_frameDone)
                g_frameDone(receiver);
            if (g_everyEvent)
                g_everyEvent();
            if (g_afterEvent)
                g_afterEvent();
            return handled;
        }
        const qint64 start = monotonicNanoseconds();
        const int type = int(event->type());
        const bool handled = Base::notify(receiver, event);
        if (frame && g_frameDone)
            g_frameDone(receiver);
        if (g_everyEvent)
            g_everyEvent();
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
    if (mode == "zoom" && extraCount >= 1)
        return runZoom(spawned, QString::fromLocal8Bit(extra[0]));
    std::fprintf(stderr, "bench_startup: unknown mode %s\n", mode.c_str());
    return 2;
}

// ---- The driver ------------------------------------------------------------------------------

// The program's layout with its board carrying many highlights in groups of 10, each group with
// one title and its own info panel, on the same photograph: 1,000 small ones in 100 groups, or
// 100 of the program's header size in 10 groups.
bool writeBoard(const QString &directory, int count, QString &layoutPath)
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
    const bool small = count > 100;
    QJsonArray highlights;
    QJsonArray panels;
    for (int group = 0; group < count / 10; ++group) {
        const QString panelName = group == 0 ? QStringLiteral("infoPanel") : QStringLiteral("infoPanel%1").arg(group + 1);
        QJsonObject groupPanel = panel;
        groupPanel.insert(QStringLiteral("name"), panelName);
        panels.append(groupPanel);
        for (int member = 0; member < 10; ++member) {
            const int index = group * 10 + member;
            // Small: a grid of 40 x 25 over the whole photograph. Header size: 20 columns of 5.
            const QJsonObject place = small
                ? QJsonObject{{"Left", (index % 40) * 15 + 1}, {"Top", (index / 40) * 16 + 1}, {"Width", 13}, {"Height", 14}}
                : QJsonObject{{"Left", (index % 20) * 30 + 2}, {"Top", (index / 20) * 80 + 4}, {"Width", 25}, {"Height", 72}};
            QJsonObject properties = place;
            properties.insert(QStringLiteral("HighlightType"),
                              typeNames.valueToKey(kinds[size_t(group) % kinds.size()].type));
            properties.insert(QStringLiteral("RadioPanel"), panelName);
            properties.insert(QStringLiteral("Title"), QStringLiteral("Group &%1").arg(group + 1));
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

    layoutPath = directory + QStringLiteral("/board%1.json").arg(count);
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
    QString zoomBoard;
    if (!directory.isValid() || !writeBoard(directory.path(), 1000, largeBoard)
        || !writeBoard(directory.path(), 100, zoomBoard)) {
        std::fprintf(stderr, "bench_startup: cannot write the layouts of 1,000 and 100 highlights\n");
        return 1;
    }
    // The children keep their zoom to themselves: a store of their own, emptied first.
    QTemporaryDir settingsHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsHome.path()));
    struct Case
    {
        std::string name;
        std::vector<std::string> arguments;
    };
    std::vector<Case> cases = {{"bare", {"bare"}},
                               {"settings", {"settings"}},
                               {"board1000", {"board", largeBoard.toStdString()}},
                               {"zoom100", {"zoom", zoomBoard.toStdString()}}};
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
        if (reference && goal > 0)
            std::printf("figure %s subject_%s %.1f reference_%s %.1f ratio %.2f goal %g\n", figure, unit,
                        median(subject), unit, median(*reference), median(subject) / median(*reference), goal);
        else if (reference)
            std::printf("figure %s subject_%s %.1f reference_%s %.1f ratio %.2f goal -\n", figure, unit,
                        median(subject), unit, median(*reference), median(subject) / median(*reference));
        else
            std::printf("figure %s subject_%s %.1f reference_%s - ratio - goal -\n", figure, unit, median(subject), unit);
    };
    std::printf("%d runs of each case, medians\n", repetitions);
    line("startup_settings_vs_bare", "settings", "startup", "bare", "startup", "ms", 1.05);
    line("help_window_painted", "settings", "help", nullptr, nullptr, "ms", 0);
    line("hover_settings_vs_bare_tool", "settings", "hover", "bare", "hover", "ms", 1.0);
    line("peak_memory_settings_vs_bare", "settings", "peak_rss", "bare", "peak_rss", "MiB", 1.05);
    line("startup_board1000_vs_settings", "board1000", "startup", "settings", "startup", "ms", 1.3);
    line("hover_board1000_vs_settings", "board1000", "hover", "settings", "hover", "ms", 1.0);
    line("help_window_board1000", "board1000", "help", nullptr, nullptr, "ms", 0);
    line("peak_memory_board1000_vs_settings", "board1000", "peak_rss", "settings", "peak_rss", "MiB", 1.1);
    line("zoom100_step_vs_frame200", "zoom100", "zoomframe", "zoom100", "paint200", "ms", 3);
    line("zoom100_complete_vs_frame200", "zoom100", "zoomcomplete", "zoom100", "paint200", "ms", 0);
    // Every look shaded again and on screen within one frame at 60 Hz.
    samples["frame60hz"]["frame"] = {16.0};
    line("zoom100_complete_vs_60hz_frame", "zoom100", "zoomcomplete", "frame60hz", "frame", "ms", 1.0);
    line("reshade100_vs_frame200", "zoom100", "reshade", "zoom100", "paint200", "ms", 0);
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
        // The layouts alone, to profile a child by hand:
        //     bench_startup --child 0 board DIRECTORY/board1000.json
        //     bench_startup --child 0 zoom DIRECTORY/board100.json
        initResources();
        QString layout;
        const QString directory = QString::fromLocal8Bit(argv[2]);
        return writeBoard(directory, 1000, layout) && writeBoard(directory, 100, layout) ? 0 : 1;
    }
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    return runDriver(argv[0], repetitions);
}
