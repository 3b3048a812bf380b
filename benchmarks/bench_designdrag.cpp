// Dragging one highlight in Setup Designer on a board of 1,000 highlights, against one paint of
// that board while it is designed: the median time a drag step takes (the pointer moving one
// pixel on the designer's glass, the highlight following and the screen brought up to date)
// and the median time of painting the whole board, with their ratio. While designed, every
// highlight shades its looks anew at each paint, so a whole-board paint is the designer's
// heaviest; a drag step that stays well below it keeps up with the pointer.
//
//     bench_designdrag [steps]
// Runs on any platform plugin; QT_QPA_PLATFORM=offscreen measures the painting alone.
#include "designer/designdocument.h"
#include "designer/designerclasses.h"
#include "designer/designsurface.h"
#include "designer/selectionoverlay.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/highlightkinds.h"
#include "toolkit/application.h"
#include "toolkit/layoutmainwindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QObject>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Columns = 40;
constexpr int Rows = 25;

// The board of Settings' photograph with 1,000 small highlights in a grid over it.
QByteArray boardLayout()
{
    QByteArray text = R"({
  "class": "TSetupForm",
  "name": "BenchForm",
  "properties": { "Left": 0, "Top": 0, "Width": 760, "Height": 520 },
  "children": [
    {
      "class": "TBoardImage",
      "name": "BoardImage1",
      "properties": { "Left": 10, "Top": 10, "Width": 600, "Height": 407, "AutoSize": false, "Picture": { "file": "card.jpg" }, "Stretch": true },
      "children": [
)";
    // The board holds every kind of highlight in turn.
    const std::vector<HighlightKind> &kinds = highlightKinds();
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const int n = row * Columns + column + 1;
            text += QStringLiteral(R"(        { "class": "TBoardHighlight", "name": "Spot%1", "properties": { "Left": %2, "Top": %3, "Width": 14, "Height": 14, "Title": "Spot %1", "HighlightType": "%4" } })")
                        .arg(n)
                        .arg(column * 15)
                        .arg(row * 16)
                        .arg(QString::fromLatin1(QMetaEnum::fromType<THighlightType>().valueToKey(kinds.at(n % kinds.size()).type)))
                        .toUtf8();
            text += n == Columns * Rows ? "\n" : ",\n";
        }
    }
    text += "      ]\n    }\n  ]\n}\n";
    return text;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Counts the paints a widget gets: the drag steps must paint, or they measure nothing.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void mouse(QWidget *target, QEvent::Type type, const QPoint &at)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Brings the screen up to date: every pending paint is done.
void paintPending()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

} // namespace

int main(int argc, char **argv)
{
    tk::Application app(argc, argv);
    const int steps = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    registerDesignerClasses();

    QTemporaryDir directory;
    QFile::copy(QStringLiteral(SETTINGS_SOURCE_DIR "/programs/settings/card.jpg"), directory.filePath(QStringLiteral("card.jpg")));
    QFile layout(directory.filePath(QStringLiteral("board.json")));
    if (!layout.open(QIODevice::WriteOnly) || layout.write(boardLayout()) <= 0)
        return 1;
    layout.close();
    const auto document = DesignDocument::open(layout.fileName());
    DesignSurface surface;
    surface.setDocument(document.get());
    surface.show();
    // Measured once the window is on the screen and has painted.
    QElapsedTimer waiting;
    waiting.start();
    while ((!surface.windowHandle() || !surface.windowHandle()->isExposed()) && waiting.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!surface.windowHandle() || !surface.windowHandle()->isExposed()) {
        std::fprintf(stderr, "bench_designdrag: the window never showed\n");
        return 1;
    }
    paintPending();
    auto *board = document->form()->findChild<TBoardImage *>();
    const auto highlights = document->form()->findChildren<TBoardHighlight *>();
    std::printf("board: %d highlights, design mode\n", int(highlights.size()));

    // One paint of the whole board, its highlights shading their looks.
    std::vector<double> paints;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer timer;
        timer.start();
        board->repaint();
        paints.push_back(timer.nsecsElapsed() / 1e6);
    }

    // A drag: one highlight in the middle of the board, one pixel a step, right and back.
    SelectionOverlay *glass = surface.overlay();
    TBoardHighlight *dragged = highlights.at(Rows / 2 * Columns + Columns / 2);
    QPoint at = glass->rectOf(dragged).center();
    mouse(glass, QEvent::MouseButtonPress, at);
    // Past the start distance first, so every measured step is a move.
    for (int i = 0; i < 10; ++i) {
        at += QPoint(1, 0);
        mouse(glass, QEvent::MouseMove, at);
        paintPending();
    }
    PaintCounter counter;
    dragged->installEventFilter(&counter);
    std::vector<double> moves;
    for (int i = 0; i < steps; ++i) {
        at += QPoint((i / 20) % 2 == 0 ? 1 : -1, 0);
        QElapsedTimer timer;
        timer.start();
        mouse(glass, QEvent::MouseMove, at);
        paintPending();
        moves.push_back(timer.nsecsElapsed() / 1e6);
    }
    mouse(glass, QEvent::MouseButtonRelease, at);

    const double paint = median(paints);
    const double step = median(moves);
    std::printf("%-38s %10.3f ms\n", "board paint (median of 15)", paint);
    std::printf("%-38s %10.3f ms\n", qPrintable(QStringLiteral("drag step (median of %1)").arg(steps)), step);
    std::printf("%-38s %10.3f\n", "drag step / board paint", paint > 0 ? step / paint : 0.0);
    std::printf("the dragged highlight painted %d times in %d steps; undo steps after the drag: %d\n", counter.paints, steps,
                int(document->undoStack()->count()));
    surface.setDocument(nullptr);
    return 0;
}
