/*
 * Sizing handles as plain rectangles: handles places eight squares on the outline just outside a
 * frame, handleAt hit-tests a point against them in that order, and resized moves the grabbed
 * edges by a drag delta, clamped so the result is never empty.
 */
#include "grabhandles.h"

namespace grabhandles {

QList<Handle> handles(const QRect &frame)
{
    // The outline runs through the pixels just outside the control.
    const QRect outline = frame.adjusted(-1, -1, 0, 0);
    const int left = outline.left();
    // Right and bottom are exclusive ends (left plus width), not QRect::right(). A frame at x 10
    // with width 20 gives an outline left of 9 and width 21, so the side handles are centred on
    // pixels 9 and 30, one on each side of the control.
    const int right = outline.left() + outline.width();
    const int top = outline.top();
    const int bottom = outline.top() + outline.height();
    const int middleX = (left + right) / 2;
    const int middleY = (top + bottom) / 2;
    // With Size 6 the offset is 3, so a handle centred on x 9 covers pixels 6 through 11.
    const auto square = [](int x, int y) { return QRect(x - Size / 2, y - Size / 2, Size, Size); };
    return {
        {LeftEdge | TopEdge, square(left, top)},       {TopEdge, square(middleX, top)},
        {RightEdge | TopEdge, square(right, top)},     {RightEdge, square(right, middleY)},
        {RightEdge | BottomEdge, square(right, bottom)}, {BottomEdge, square(middleX, bottom)},
        {LeftEdge | BottomEdge, square(left, bottom)}, {LeftEdge, square(left, middleY)},
    };
}

Edges handleAt(const QRect &frame, const QPoint &point)
{
    // The first match in clockwise order wins; on a tiny frame, where the squares overlap, a
    // corner comes before the side handle after it.
    for (const Handle &handle : handles(frame)) {
        // One pixel of slack around each square: they are small targets.
        if (handle.square.adjusted(-1, -1, 1, 1).contains(point))
            return handle.edges;
    }
    return NoEdge;
}

QRect resized(const QRect &start, Edges edges, const QPoint &delta)
{
    int left = start.left();
    int top = start.top();
    // Exclusive ends here as well. Start x 10, width 20 (right 30), with the left edge dragged by
    // +50: left = min(60, 29) = 29, which gives width 1.
    int right = start.left() + start.width();
    int bottom = start.top() + start.height();
    if (edges & LeftEdge)
        left = qMin(left + delta.x(), right - 1);
    if (edges & RightEdge)
        right = qMax(right + delta.x(), left + 1);
    if (edges & TopEdge)
        top = qMin(top + delta.y(), bottom - 1);
    if (edges & BottomEdge)
        bottom = qMax(bottom + delta.y(), top + 1);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace grabhandles
