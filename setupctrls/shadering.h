#pragma once

#include <QImage>
#include <QtGlobal>

// The colour a highlight is tinted with.
struct ShadeColor
{
    quint8 red;
    quint8 green;
    quint8 blue;
};

// Shades, in place, the ellipse inscribed in the rectangle (0, 0)..(lastColumn, lastRow) of a
// Format_RGB32 image: a soft disc in the middle and a ring that is strongest three quarters of
// the way out. With variant set the ring peaks in white and is coloured on either side of the
// peak. strength (0..1) says how much of the colour is mixed in. The fourth byte of each pixel
// is kept, except where the ring turns white, where it becomes 0.
//
// The result is bit-exact: the same input gives the same bytes on every build.
// Parts of the rectangle outside the image are clipped; an empty or one-pixel-wide rectangle
// and a null image shade nothing. Throws tk::GraphicError for an image of another format and
// tk::ToolkitError for a strength that is not a finite number, before touching the image.
void ShadeRing(QImage &image, int lastColumn, int lastRow, bool variant, ShadeColor color,
               float strength);
