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

    // Each keeps its field's rule (a bevel at least 1 pixel deep, a border width not below 0)
    // and says whether the frame changed, so that its panel repaints only then.
    bool setColor(const QColor &value);
    bool setBorderStyle(TBorderStyle value);
    bool setBevelOuter(TBevelCut value);
    bool setBevelInner(TBevelCut value);
    bool setBevelWidth(int value);
    bool setBorderWidth(int value);
};

// Paints the frame over bounds; returns what is left inside it, where the panel's contents go.
QRect paintPanelFrame(QPainter &painter, const QRect &bounds, const PanelFrame &frame);

} // namespace tk
