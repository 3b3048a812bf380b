#include "shadering.h"

#include "toolkit/toolkiterror.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

// The shading mixes float and double roundings on purpose; with intermediates held in a
// wider format (x87) every result could change, so such a build has to fail here.
static_assert(FLT_EVAL_METHOD == 0, "ShadeRing needs float and double evaluated in their own precision");

namespace {

// Squared distance below which a pixel belongs to the inner disc (0.77 squared).
constexpr double DiscLimit = 0.5929;
// Weight of the colour inside the disc.
constexpr float DiscWeight = float(0.16);
// Radius where the ring is strongest.
constexpr double RingCentre = 0.875;

// One channel of the blend base * keep + colour * mix, rounded to the nearest integer with
// halves to even, as rint() does in the default rounding mode.
//
// Weights between 0 and 1 keep the value within 0..255 (keep + mix exceeds 1 by at most
// 2^-25, so the value stays below 255.5). Other strengths can leave that range; such values
// are clamped, which gives the same result before rounding as after it and turns a NaN into 0.
// Written without branches so that the loops calling it can work on several pixels at once.
template <bool MayLeaveRange>
inline quint32 blendChannel(quint32 base, double keep, double colour, double mix)
{
    double value = double(base) * keep + colour * mix;
    if (MayLeaveRange) {
        value = value > 0.0 ? value : 0.0;
        value = value > 255.0 ? 255.0 : value;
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
    double strength;
    double colourRed;
    double colourGreen;
    double colourBlue;
    // Squared horizontal offset per column.
    std::vector<double> fxSquared;
    // The column where fx * fx is smallest.
    int middleColumn;
    // Inside the disc each channel's result depends on its old value alone, shifted into place.
    const struct DiscTables *disc = nullptr;
};

struct DiscTables
{
    std::array<quint32, 256> red;
    std::array<quint32, 256> green;
    std::array<quint32, 256> blue;
};

// The disc's tables for a colour and strength. Working them out costs more than shading a small
// highlight, and a board has only a few colours and strengths: the last few are kept.
const DiscTables &discTablesFor(ShadeColor color, float strength)
{
    struct Entry
    {
        quint32 colour = 0;
        quint32 strengthBits = 0;
        bool filled = false;
        DiscTables tables;
    };
    struct Kept
    {
        std::array<Entry, 16> entries;
        size_t nextSlot = 0;
    };
    // Each thread that shades keeps its own tables, on the heap: tables held in thread-local
    // storage itself (48 KB) would be laid out in every thread the program starts, Qt's
    // painting workers included, whether it ever shades or not.
    thread_local std::unique_ptr<Kept> keptHere;
    if (!keptHere)
        keptHere = std::make_unique<Kept>();
    std::array<Entry, 16> &kept = keptHere->entries;
    size_t &nextSlot = keptHere->nextSlot;
    const quint32 colour = quint32(color.red) << 16 | quint32(color.green) << 8 | color.blue;
    quint32 strengthBits;
    std::memcpy(&strengthBits, &strength, sizeof strengthBits);
    for (const Entry &entry : kept) {
        if (entry.filled && entry.colour == colour && entry.strengthBits == strengthBits)
            return entry.tables;
    }
    Entry &entry = kept[nextSlot];
    nextSlot = (nextSlot + 1) % kept.size();
    const float discMix = float(double(DiscWeight) * double(strength));
    const float discKeep = float(1.0 - double(discMix));
    for (quint32 v = 0; v < 256; ++v) {
        entry.tables.red[v] = blendChannel<true>(v, discKeep, color.red, discMix) << 16;
        entry.tables.green[v] = blendChannel<true>(v, discKeep, color.green, discMix) << 8;
        entry.tables.blue[v] = blendChannel<true>(v, discKeep, color.blue, discMix);
    }
    entry.colour = colour;
    entry.strengthBits = strengthBits;
    entry.filled = true;
    return entry.tables;
}

// Where one line crosses the ellipse: pixels from..to-1 are inside, discFrom..discTo-1 of them
// in the disc, the others on the ring.
struct LineSpan
{
    int from;
    int to;
    int discFrom;
    int discTo;
};

// The squared distance of pixel x on a line whose squared vertical offset is fySquared. fx * fx
// of two floats is exact in double, so the sum is rounded once, as a float.
inline float squaredDistance(const ShadePass &pass, int x, double fySquared)
{
    return float(pass.fxSquared[size_t(x)] + fySquared);
}

// The first x in from..to-1 for which inside(x) holds, where inside holds from some x on.
template <typename Inside>
int firstInside(int from, int to, Inside inside)
{
    while (from < to) {
        const int middle = from + (to - from) / 2;
        if (inside(middle))
            to = middle;
        else
            from = middle + 1;
    }
    return from;
}

// The squared distance along a line falls, then rises again: x * sx - 1 and its rounding to
// float grow with x, so its square shrinks until fx reaches its smallest size at the middle
// column and grows afterwards, and adding the line's term and rounding keep that order. The
// ellipse and the disc are therefore one run of pixels each, found by halving on either side
// of the middle column.
LineSpan findSpan(const ShadePass &pass, double fySquared)
{
    const int middle = pass.middleColumn;
    auto inEllipse = [&](int x) { return squaredDistance(pass, x, fySquared) < 1.0f; };
    auto inDisc = [&](int x) { return double(squaredDistance(pass, x, fySquared)) < DiscLimit; };
    if (!inEllipse(middle))
        return {0, 0, 0, 0};
    LineSpan span;
    span.from = firstInside(0, middle, inEllipse);
    span.to = firstInside(middle + 1, pass.columns, [&](int x) { return !inEllipse(x); });
    if (inDisc(middle)) {
        span.discFrom = firstInside(span.from, middle, inDisc);
        span.discTo = firstInside(middle + 1, span.to, [&](int x) { return !inDisc(x); });
    } else {
        span.discFrom = span.discTo = middle;
    }
    return span;
}

void shadeDisc(quint32 *line, int from, int to, const ShadePass &pass)
{
    for (int x = from; x < to; ++x) {
        const quint32 pixel = line[x];
        line[x] = (pixel & 0xff000000u) | pass.disc->red[(pixel >> 16) & 0xffu]
                  | pass.disc->green[(pixel >> 8) & 0xffu] | pass.disc->blue[pixel & 0xffu];
    }
}

// The ring's weight falls linearly on both sides of its centre line. Every step is the same for
// every pixel, so the loop has no branch and the compiler shades several pixels at once.
template <bool Variant, bool MayLeaveRange>
void shadeRing(quint32 *line, int from, int to, double fySquared, const ShadePass &pass)
{
    for (int x = from; x < to; ++x) {
        const quint32 pixel = line[x];
        const float r = float(std::sqrt(double(squaredDistance(pass, x, fySquared))));
        float w = float(1.0 - 8.0 * std::fabs(double(r) - RingCentre));
        // All ones where the ring turns white, else none.
        quint32 white = 0;
        if (Variant) {
            // The crest of the ring: fade from white instead of from the background.
            const float doubled = float(double(w) * 2.0);
            const float fromCrest = float(2.0 - double(doubled));
            white = 0u - quint32(doubled > 1.0f);
            w = doubled > 1.0f ? fromCrest : doubled;
        }
        const float mix = float(double(w) * pass.strength);
        const float keep = float(1.0 - double(mix));
        const quint32 fourth = pixel & 0xff000000u & ~white;
        const quint32 red = ((pixel >> 16) & 0xffu) | (white & 0xffu);
        const quint32 green = ((pixel >> 8) & 0xffu) | (white & 0xffu);
        const quint32 blue = (pixel & 0xffu) | (white & 0xffu);
        line[x] = fourth | blendChannel<MayLeaveRange>(red, keep, pass.colourRed, mix) << 16
                  | blendChannel<MayLeaveRange>(green, keep, pass.colourGreen, mix) << 8
                  | blendChannel<MayLeaveRange>(blue, keep, pass.colourBlue, mix);
    }
}

template <bool Variant, bool MayLeaveRange>
void shadeLines(const ShadePass &pass)
{
    for (int y = 0; y < pass.rows; ++y) {
        const float fy = float(double(y) * double(pass.sy) - 1.0);
        const double fySquared = double(fy) * double(fy);
        const LineSpan span = findSpan(pass, fySquared);
        auto *line = reinterpret_cast<quint32 *>(pass.firstLine + y * pass.stride);
        shadeRing<Variant, MayLeaveRange>(line, span.from, span.discFrom, fySquared, pass);
        shadeDisc(line, span.discFrom, span.discTo, pass);
        shadeRing<Variant, MayLeaveRange>(line, span.discTo, span.to, fySquared, pass);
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
    pass.colourRed = color.red;
    pass.colourGreen = color.green;
    pass.colourBlue = color.blue;

    const float sx = float(2.0 / lastColumn);
    pass.fxSquared.resize(size_t(pass.columns));
    for (int x = 0; x < pass.columns; ++x) {
        const float fx = float(double(x) * double(sx) - 1.0);
        pass.fxSquared[size_t(x)] = double(fx) * double(fx);
    }
    pass.middleColumn = int(std::min_element(pass.fxSquared.begin(), pass.fxSquared.end()) - pass.fxSquared.begin());

    pass.disc = &discTablesFor(color, strength);

    // bits() detaches a shared image once; rows are then addressed through the image's own
    // stride, which may be wider than the pixels.
    pass.firstLine = image.bits();
    pass.stride = image.bytesPerLine();

    const bool inRange = strength >= 0.0f && strength <= 1.0f;
    if (variant)
        inRange ? shadeLines<true, false>(pass) : shadeLines<true, true>(pass);
    else
        inRange ? shadeLines<false, false>(pass) : shadeLines<false, true>(pass);
}
