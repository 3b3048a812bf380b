#include "shadering.h"

#include "toolkiterror.h"

#include <QString>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

// The shading mixes float and double roundings on purpose; with intermediates held in a
// wider format (x87) every result could change, so such a build has to fail here.
static_assert(FLT_EVAL_METHOD == 0, "ShadeRing needs float and double evaluated in their own precision");

namespace {

// Squared distance below which a pixel belongs to the inner disc (0.77 squared).
constexpr double kDiscLimit = 0.5929;
// Weight of the colour inside the disc.
constexpr float kDiscWeight = float(0.16);
// Radius where the ring is strongest.
constexpr double kRingCentre = 0.875;

// One channel of the blend base * keep + colour * mix, rounded to the nearest integer with
// halves to even, as rint() does in the default rounding mode.
//
// Weights between 0 and 1 keep the value within 0..255 (keep + mix exceeds 1 by at most
// 2^-25, so the value stays below 255.5). Other strengths can leave that range; such values
// are clamped, which gives the same result before rounding as after it and turns a NaN into 0.
template <bool MayLeaveRange>
inline quint32 blendChannel(quint32 base, double keep, double colour, double mix)
{
    double value = double(base) * keep + colour * mix;
    if (MayLeaveRange) {
        if (!(value > 0.0))
            value = 0.0;
        else if (value > 255.0)
            value = 255.0;
    }
    // Adding 2^52 to a value in 0..255.5 rounds it to an integer, which then is the low part
    // of the sum's mantissa: no library call and no conversion back from double.
    const double shifted = value + 0x1p52;
    quint64 bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    return quint32(bits);
}

// Everything one pass needs, worked out once per call.
struct ShadePass
{
    uchar *firstLine;
    qsizetype stride;
    int columns;
    int rows;
    float sy;
    float strength;
    bool variant;
    double colourRed;
    double colourGreen;
    double colourBlue;
    // Squared horizontal offset per column.
    std::vector<double> fxSquared;
    // Inside the disc each channel's result depends on its old value alone, shifted into place.
    std::array<quint32, 256> discRed;
    std::array<quint32, 256> discGreen;
    std::array<quint32, 256> discBlue;
};

template <bool MayLeaveRange>
void shadeLines(const ShadePass &pass)
{
    for (int y = 0; y < pass.rows; ++y) {
        const float fy = float(double(y) * double(pass.sy) - 1.0);
        const double fySquared = double(fy) * double(fy);
        if (fySquared >= 1.0)
            continue; // fx * fx only adds to it
        auto *line = reinterpret_cast<quint32 *>(pass.firstLine + y * pass.stride);
        for (int x = 0; x < pass.columns; ++x) {
            const float d = float(pass.fxSquared[size_t(x)] + fySquared);
            if (d >= 1.0f)
                continue;
            const quint32 pixel = line[x];
            if (double(d) < kDiscLimit) {
                line[x] = (pixel & 0xff000000u) | pass.discRed[(pixel >> 16) & 0xffu]
                          | pass.discGreen[(pixel >> 8) & 0xffu] | pass.discBlue[pixel & 0xffu];
                continue;
            }

            quint32 fourth = pixel & 0xff000000u;
            quint32 red = (pixel >> 16) & 0xffu;
            quint32 green = (pixel >> 8) & 0xffu;
            quint32 blue = pixel & 0xffu;

            const float r = float(std::sqrt(double(d)));
            float w = float(1.0 - 8.0 * std::fabs(double(r) - kRingCentre));
            if (pass.variant) {
                w = float(double(w) * 2.0);
                if (w > 1.0f) {
                    // The crest of the ring: fade from white instead of from the background.
                    fourth = 0;
                    red = green = blue = 255;
                    w = float(2.0 - double(w));
                }
            }
            const float mix = float(double(w) * double(pass.strength));
            const float keep = float(1.0 - double(mix));
            line[x] = fourth | blendChannel<MayLeaveRange>(red, keep, pass.colourRed, mix) << 16
                      | blendChannel<MayLeaveRange>(green, keep, pass.colourGreen, mix) << 8
                      | blendChannel<MayLeaveRange>(blue, keep, pass.colourBlue, mix);
        }
    }
}

} // namespace

void ShadeRing(QImage &image, int lastColumn, int lastRow, bool variant, ShadeColor color,
               float strength)
{
    if (!std::isfinite(strength))
        throw tk::ToolkitError(
            QStringLiteral("ShadeRing: the strength must be a finite number, got %1").arg(strength));
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_RGB32)
        throw tk::GraphicError(
            QStringLiteral("ShadeRing: the image must be in 32-bit RGB format, got format %1")
                .arg(int(image.format())));
    // With a = 0 (or b = 0) every column (row) is the ellipse's left and right edge at once,
    // where the squared distance is 1 and nothing is shaded; the formula itself would divide
    // by zero and produce NaNs, so stop here. Negative values mean an empty rectangle.
    if (lastColumn <= 0 || lastRow <= 0)
        return;

    ShadePass pass;
    pass.columns = qMin(lastColumn, image.width() - 1) + 1;
    pass.rows = qMin(lastRow, image.height() - 1) + 1;
    pass.sy = float(2.0 / lastRow);
    pass.strength = strength;
    pass.variant = variant;
    pass.colourRed = color.red;
    pass.colourGreen = color.green;
    pass.colourBlue = color.blue;

    // fx * fx of two floats is exact in double, so storing the product keeps the single
    // rounding of the sum made per pixel.
    const float sx = float(2.0 / lastColumn);
    pass.fxSquared.resize(size_t(pass.columns));
    for (int x = 0; x < pass.columns; ++x) {
        const float fx = float(double(x) * double(sx) - 1.0);
        pass.fxSquared[size_t(x)] = double(fx) * double(fx);
    }

    const float discMix = float(double(kDiscWeight) * double(strength));
    const float discKeep = float(1.0 - double(discMix));
    for (quint32 v = 0; v < 256; ++v) {
        pass.discRed[v] = blendChannel<true>(v, discKeep, pass.colourRed, discMix) << 16;
        pass.discGreen[v] = blendChannel<true>(v, discKeep, pass.colourGreen, discMix) << 8;
        pass.discBlue[v] = blendChannel<true>(v, discKeep, pass.colourBlue, discMix);
    }

    // bits() detaches a shared image once; rows are then addressed through the image's own
    // stride, which may be wider than the pixels.
    pass.firstLine = image.bits();
    pass.stride = image.bytesPerLine();

    if (strength >= 0.0f && strength <= 1.0f)
        shadeLines<false>(pass);
    else
        shadeLines<true>(pass);
}
