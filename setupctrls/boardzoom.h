#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

// The geometry of a board shown at a zoom factor: pure computations, no widget.
//
// A board and everything on it are laid out at 100 %. At another factor each rectangle's
// edges are scaled and rounded on their own, so that neighbouring rectangles that share an
// edge at 100 % still share it, and a highlight covers exactly the photo pixels it covered.
namespace BoardZoom {

// The smallest and largest factor the board is shown at.
constexpr double Minimum = 0.25;
constexpr double Maximum = 5.0;

// The rectangle laid out as rect at 100 %, at factor zoom: each edge scaled and rounded.
QRect zoomedRect(const QRect &rect, double zoom);
// The same with a factor of its own across and down: a picture of the board drawn at a size
// of another shape (a printed page's).
QRect scaledRect(const QRect &rect, double xFactor, double yFactor);
QSize zoomedSize(const QSize &size, double zoom);
// A logical rectangle in device pixels at the given device pixel ratio, by the same rule.
QRect deviceRect(const QRect &rect, double devicePixelRatio);

// The factor of the next step up or down from zoom, along the usual steps from 25 % to 500 %;
// a factor between two steps goes to the nearer step in the asked direction. Stays within
// Minimum..Maximum.
double stepUp(double zoom);
double stepDown(double zoom);
// zoom held within Minimum..Maximum; 1 for a value that is not a finite number.
double bounded(double zoom);

// What fitting a board to its window needs to know: the board's size at 100 %, the client
// area's size, the size centring is measured against (for a board that centres itself: the
// window's outer size), whether the board centres itself, where it stands when it does not, and
// the height kept free at the top of the client area (the title line).
struct FitRoom
{
    QSize designSize;
    QSize clientSize;
    QSize centringSize;
    bool centred = true;
    QPoint place;
    int reservedTop = 0;
};

// The largest factor at which the board, placed as it places itself, lies wholly in the client
// area (a centred one below the reserved top; one that stays where it was put grows from
// there), held within Minimum..Maximum. A board without size gives 1.
double fitZoom(const FitRoom &room);

} // namespace BoardZoom
