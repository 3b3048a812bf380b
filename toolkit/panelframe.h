#pragma once

#include "toolkit/controlenums.h"

#include <QColor>
#include <QRect>

class QPainter;

namespace tk {

// How a panel draws its face: filled with its colour, then a single black border when it has
// one, the outer bevel, the border width's gap and the inner bevel, each bevel bevelWidth
// pixels deep.
struct PanelFrame
{
    QColor color;
    TBorderStyle borderStyle = bsNone;
    TBevelCut bevelOuter = bvRaised;
    TBevelCut bevelInner = bvNone;
    int bevelWidth = 1;
    int borderWidth = 0;
};

// Paints the frame over bounds; returns what is left inside it, where the panel's contents go.
QRect paintPanelFrame(QPainter &painter, const QRect &bounds, const PanelFrame &frame);

} // namespace tk
