#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

// A program's desktop icon as one drawing, from which every size and the scalable SVG are made,
// so that they all show the same picture. The drawing lies in a frame of 32 x 32 units, the
// size of the program's classic icon.
struct IconShape
{
    enum Kind { Rectangle, Ellipse };
    Kind kind = Rectangle;
    QRectF rect;
    qreal radius = 0;   // of a rectangle's corners
    QColor top;         // fill at the top edge,
    QColor bottom;      // shaded to this at the bottom edge
    QColor outline;     // none when invalid
};

using IconDrawing = QList<IconShape>;

constexpr int IconFrame = 32;

// The drawing of a card the tools know (nvd3072, nva1616), in true colour; empty for another.
IconDrawing cardIconDrawing(const QString &card);
// A drawing of an icon's pixels, one square per run of equal pixels; transparent ones are left
// out. At IconFrame pixels it renders back to the same pixels.
IconDrawing pixelIconDrawing(const QImage &icon);

// The drawing at size x size pixels, on a transparent background.
QImage renderIconDrawing(const IconDrawing &drawing, int size);
// The drawing as an SVG document.
QByteArray iconDrawingSvg(const IconDrawing &drawing);
