/*
 * Keeps a panel's frame settings and paints them. The face is filled and an optional black border
 * drawn; then the outer bevel, the border-width gap and the inner bevel are each inset into one
 * rectangle, which is returned as the content area. Every setter goes through a compare-and-assign
 * helper that reports whether anything changed.
 */
#include "panelframe.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace tk {

namespace {

void paintBevel(QPainter &painter, QRect &rect, TBevelCut cut, int width)
{
    if (cut == bvNone)
        return;
    const QPalette &colors = QApplication::palette();
    // A lowered cut swaps the two palette colours, so its top and left edges come out dark and its
    // bottom and right light.
    const QColor light = cut == bvLowered ? colors.color(QPalette::Dark) : colors.color(QPalette::Light);
    const QColor dark = cut == bvLowered ? colors.color(QPalette::Light) : colors.color(QPalette::Dark);
    // Each pass draws one ring and shrinks the rectangle by 1 on every side, stopping once either
    // side is down to 1; bvSpace only insets. E.g. width 2 on a 10x10 rectangle draws rings on
    // 10x10 and 8x8 and leaves 6x6.
    for (int i = 0; i < width && rect.width() > 1 && rect.height() > 1; ++i) {
        if (cut != bvSpace) {
            painter.setPen(light);
            painter.drawLine(rect.topLeft(), rect.topRight());
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
            painter.setPen(dark);
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            painter.drawLine(rect.topRight(), rect.bottomRight());
        }
        rect.adjust(1, 1, -1, -1);
    }
}

template <class Value>
bool change(Value &field, const Value &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

bool PanelFrame::setColor(const QColor &value)
{
    return change(color, value);
}

bool PanelFrame::setBorderStyle(TBorderStyle value)
{
    return change(borderStyle, value);
}

bool PanelFrame::setBevelOuter(TBevelCut value)
{
    return change(bevelOuter, value);
}

bool PanelFrame::setBevelInner(TBevelCut value)
{
    return change(bevelInner, value);
}

bool PanelFrame::setBevelWidth(int value)
{
    return change(bevelWidth, qMax(1, value));
}

bool PanelFrame::setBorderWidth(int value)
{
    return change(borderWidth, qMax(0, value));
}

QRect paintPanelFrame(QPainter &painter, const QRect &bounds, const PanelFrame &frame)
{
    painter.fillRect(bounds, frame.color);
    QRect inner = bounds;
    if (frame.borderStyle == bsSingle) {
        painter.setPen(Qt::black);
        painter.drawRect(inner.adjusted(0, 0, -1, -1));
        inner.adjust(1, 1, -1, -1);
    }
    paintBevel(painter, inner, frame.bevelOuter, frame.bevelWidth);
    inner.adjust(frame.borderWidth, frame.borderWidth, -frame.borderWidth, -frame.borderWidth);
    paintBevel(painter, inner, frame.bevelInner, frame.bevelWidth);
    return inner;
}

} // namespace tk
