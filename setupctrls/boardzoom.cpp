#include "boardzoom.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>

namespace BoardZoom {

namespace {

constexpr std::array<double, 16> Steps{0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 0.75, 0.9, 1.0, 1.1,
                                        1.25, 1.5,       1.75, 2.0,      2.5,  3.0, 4.0, 5.0};
// Factors this close count as the same step: a fitted factor a hair above a step is on it.
constexpr double SameStep = 1e-6;

// Halves round up, wherever the edge lies: a rectangle shifted by whole pixels at 100 % keeps
// its size at every zoom.
int scaled(int value, double zoom)
{
    return int(std::floor(value * zoom + 0.5));
}

} // namespace

QRect zoomedRect(const QRect &rect, double zoom)
{
    return scaledRect(rect, zoom, zoom);
}

QRect scaledRect(const QRect &rect, double xFactor, double yFactor)
{
    const int left = scaled(rect.x(), xFactor);
    const int top = scaled(rect.y(), yFactor);
    const int right = scaled(rect.x() + rect.width(), xFactor);
    const int bottom = scaled(rect.y() + rect.height(), yFactor);
    return QRect(left, top, right - left, bottom - top);
}

QSize zoomedSize(const QSize &size, double zoom)
{
    return QSize(scaled(size.width(), zoom), scaled(size.height(), zoom));
}

QRect deviceRect(const QRect &rect, double devicePixelRatio)
{
    return zoomedRect(rect, devicePixelRatio);
}

double bounded(double zoom)
{
    if (!std::isfinite(zoom))
        return 1.0;
    return std::clamp(zoom, Minimum, Maximum);
}

double stepUp(double zoom)
{
    for (const double step : Steps) {
        if (step > zoom + SameStep)
            return step;
    }
    return Maximum;
}

double stepDown(double zoom)
{
    for (auto step = Steps.rbegin(); step != Steps.rend(); ++step) {
        if (*step < zoom - SameStep)
            return *step;
    }
    return Minimum;
}

double fitZoom(const FitRoom &room)
{
    if (room.designSize.isEmpty())
        return 1.0;
    int widest;
    int highest;
    if (room.centred) {
        // Centred on the centring size, the board's left is (centring width - width) / 2: it must
        // not go below 0, and its right must stay within the client area. The same holds
        // downwards, with the reserved top as the upper limit.
        widest = std::min(room.centringSize.width(), 2 * room.clientSize.width() - room.centringSize.width());
        highest = std::min(room.centringSize.height() - 2 * room.reservedTop,
                           2 * room.clientSize.height() - room.centringSize.height());
    } else {
        // A board that does not centre itself grows from where it was put, to the right and
        // downwards.
        widest = room.clientSize.width() - std::max(0, room.place.x());
        highest = room.clientSize.height() - std::max(0, room.place.y());
    }
    if (widest <= 0 || highest <= 0)
        return Minimum;
    const double zoom = std::min(double(widest) / room.designSize.width(), double(highest) / room.designSize.height());
    return std::clamp(zoom, Minimum, Maximum);
}

} // namespace BoardZoom
