#pragma once

#include <QFlags>
#include <QList>
#include <QPoint>
#include <QRect>

// The eight squares around a selected control that size it, and what dragging one does.
// Plain geometry: no widget is needed.
namespace grabhandles {

enum Edge { NoEdge = 0x0, LeftEdge = 0x1, TopEdge = 0x2, RightEdge = 0x4, BottomEdge = 0x8 };
Q_DECLARE_FLAGS(Edges, Edge)

// The side of a handle's square, in pixels.
constexpr int Size = 6;

struct Handle
{
    Edges edges;
    QRect square;
};

// The handles of a control that covers frame: on its corners and the middles of its sides,
// each square centred on the frame's outline, clockwise from the top-left corner.
QList<Handle> handles(const QRect &frame);

// The edges the handle at point moves; NoEdge when point is on none.
Edges handleAt(const QRect &frame, const QPoint &point);

// The bounds after dragging the grabbed edges of start by delta. An edge dragged past the one
// opposite it stops one pixel short of it: a control keeps at least 1 x 1 pixel.
QRect resized(const QRect &start, Edges edges, const QPoint &delta);

} // namespace grabhandles

Q_DECLARE_OPERATORS_FOR_FLAGS(grabhandles::Edges)
