/*
 * Tests ShadeRing, which shades an elliptical highlight in place over a Format_RGB32 image. The
 * cases cover hand-worked pixels, rounding of halves, the ellipse's shape, agreement with a plain
 * per-pixel model over many sizes and strides, degenerate rectangles, rejected input and implicit
 * sharing. The helpers read and write whole 32-bit pixels, so the fourth byte, which QImage's own
 * setters overwrite, takes part in every comparison. referenceShade is the model the expected
 * values follow. Pixels inside the ellipse spanning columns 0..lastColumn and rows 0..lastRow get
 * a flat weight in an inner disc and a peaked weight on a ring near the border, then move from the
 * background toward the colour by weight times strength.
 */
#include "setupctrls/shadering.h"

#include "toolkit/toolkiterror.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The three highlights the board image paints, each in its three looks.
struct Highlight
{
    const char *name;
    ShadeColor color;
    // Strength for the plain look; hot pairs its strength with the variant ring, and lit is plain
    // again at a strength between idle and hot.
    float idle;
    float hot;
    float lit;
};

// Blue, yellow and red highlights; the tests use these colours and strengths as the usual range of
// inputs.
const Highlight Highlights[] = {
    {"options", {0, 0, 255}, 0.25f, 1.0f, 0.5f},
    {"settings", {255, 255, 0}, 0.5f, 1.0f, 0.75f},
    {"calibration", {255, 0, 0}, 0.5f, 1.0f, 0.75f},
};

const ShadeColor Blue = Highlights[0].color;

// One way of drawing a highlight: whether the variant ring is used and the strength passed to
// ShadeRing.
struct Look
{
    bool variant;
    float strength;
};

Look idleLook(const Highlight &h) { return {false, h.idle}; }
// Only the hot look turns on the variant, which can whiten the ring's centre.
Look hotLook(const Highlight &h) { return {true, h.hot}; }
Look litLook(const Highlight &h) { return {false, h.lit}; }

quint32 rawPixel(const QImage &image, int x, int y)
{
    // Reads the pixel as one 32-bit word, blue in the low byte and the fourth byte in the high
    // byte; this is valid only for 32-bit formats such as Format_RGB32.
    return reinterpret_cast<const quint32 *>(image.constScanLine(y))[x];
}

void setRawPixel(QImage &image, int x, int y, quint32 value)
{
    reinterpret_cast<quint32 *>(image.scanLine(y))[x] = value;
}

// Writes the raw value, fourth byte included (QImage::fill and setPixel force it to 0xff).
void fillRaw(QImage &image, quint32 value)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            setRawPixel(image, x, y, value);
}

// Always Format_RGB32, the layout rawPixel, rgb4 and describePixel assume.
QImage uniformImage(int width, int height, quint32 value)
{
    QImage image(width, height, QImage::Format_RGB32);
    fillRaw(image, value);
    return image;
}

// A background where neighbouring pixels and all four bytes differ.
void fillNoise(QImage &image, quint32 seed)
{
    quint32 state = seed;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // A linear congruential step; unsigned arithmetic wraps modulo 2^32, so the sequence
            // depends only on the seed.
            state = state * 1664525u + 1013904223u;
            setRawPixel(image, x, y, state ^ quint32(x * 7 + y * 3));
        }
}

quint32 rgb4(int red, int green, int blue, int fourth)
{
    // Packs the channels in the same byte order rawPixel reads, for example rgb4(100, 100, 100,
    // 0x5a) is 0x5a646464.
    return (quint32(fourth) << 24) | (quint32(red) << 16) | (quint32(green) << 8) | quint32(blue);
}

QString describePixel(quint32 v)
{
    // The fourth byte is printed as two hex digits so that a lost or overwritten fourth byte shows
    // up in a failed comparison.
    return QStringLiteral("(%1,%2,%3 / %4)")
        .arg((v >> 16) & 0xff)
        .arg((v >> 8) & 0xff)
        .arg(v & 0xff)
        .arg(v >> 24, 2, 16, QLatin1Char('0'));
}

// Empty when both images hold the same pixel bytes, otherwise where they first differ.
QString firstDifference(const QImage &actual, const QImage &expected)
{
    // A size mismatch is reported before any pixel is read, so rawPixel never indexes past the
    // smaller image.
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (rawPixel(actual, x, y) != rawPixel(expected, x, y))
                return QStringLiteral("pixel (%1,%2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(describePixel(rawPixel(actual, x, y)), describePixel(rawPixel(expected, x, y)));
    return {};
}

// The shading written out pixel by pixel, as plainly as possible, to hold the optimised
// pass to. Rounds first and clamps afterwards, the other way round from the pass.
QImage referenceShade(QImage image, int a, int b, bool variant, ShadeColor color, float s)
{
    // A zero last column or row would divide by zero in the scales below, so such rectangles leave
    // the image untouched, as degenerateRectangleShadesNothing expects of ShadeRing.
    if (a <= 0 || b <= 0)
        return image;
    // Maps column 0 to -1 and column a to +1, so the ellipse touches the middle of each rectangle
    // edge; for a = 64 each column adds 0.03125.
    const float sx = float(2.0 / a);
    const float sy = float(2.0 / b);
    const int colour[3] = {color.red, color.green, color.blue};
    // Both bounds clip the rectangle to the image; with b = INT_MAX the test y <= b always holds
    // and the image height alone ends the loop.
    for (int y = 0; y <= b && y < image.height(); ++y) {
        for (int x = 0; x <= a && x < image.width(); ++x) {
            // The arithmetic is done in double but each intermediate is narrowed to float, so
            // every step rounds the way a float computation would.
            const float fx = float(double(x) * double(sx) - 1.0);
            const float fy = float(double(y) * double(sy) - 1.0);
            const float d = float(double(fx) * double(fx) + double(fy) * double(fy));
            // Points on or outside the unit ellipse keep their pixel, among them the edge
            // midpoints where fx or fy is exactly ±1.
            if (d >= 1.0f)
                continue;
            const quint32 pixel = rawPixel(image, x, y);
            int base[3] = {int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff), int(pixel & 0xff)};
            quint32 fourth = pixel >> 24;
            float w;
            // Inside radius 0.77 the weight is a flat 0.16; the ring formula also gives 0.16 at r
            // = 0.77, so the weight has no jump at the border.
            if (double(d) < 0.5929) {
                w = float(0.16);
            } else {
                const float r = float(std::sqrt(double(d)));
                // The ring weight peaks at 1 on r = 0.875 and falls to 0 at r = 1, for example 0.5
                // at r = 0.8125.
                w = float(1.0 - 8.0 * std::fabs(double(r) - 0.875));
                // The variant doubles the weight; above 1 the base becomes white with fourth byte
                // 0 and the weight folds back, so r = 0.875 gives pure white and r = 0.8125 gives
                // the pure colour.
                if (variant) {
                    w = float(double(w) * 2.0);
                    if (w > 1.0f) {
                        base[0] = base[1] = base[2] = 255;
                        fourth = 0;
                        w = float(2.0 - double(w));
                    }
                }
            }
            // l is the colour's share and m the background's; strengths outside 0..1 make one
            // share negative or larger than 1, which the clamp below absorbs.
            const float l = float(double(w) * double(s));
            const float m = float(1.0 - double(l));
            int out[3];
            for (int c = 0; c < 3; ++c) {
                // nearbyint under the default rounding mode sends halves to the even neighbour,
                // for example 50.5 to 50 and 51.5 to 52.
                const double rounded = std::nearbyint(double(base[c]) * double(m) + double(colour[c]) * double(l));
                out[c] = int(std::clamp(rounded, 0.0, 255.0));
            }
            // The fourth byte is carried over unchanged, except where the variant has whitened the
            // ring and set it to 0.
            setRawPixel(image, x, y, rgb4(out[0], out[1], out[2], int(fourth)));
        }
    }
    return image;
}

} // namespace

// Each slot ending in _data fills the rows its namesake runs once per row.
class TestShadeRing : public QObject
{
    Q_OBJECT

private slots:
    void knownPixels_data();
    void knownPixels();
    void halvesRoundToEven_data();
    void halvesRoundToEven();
    void ellipseFollowsRectangle_data();
    void ellipseFollowsRectangle();
    void matchesReference_data();
    void matchesReference();
    void degenerateRectangleShadesNothing_data();
    void degenerateRectangleShadesNothing();
    void badInputThrowsAndKeepsImage_data();
    void badInputThrowsAndKeepsImage();
    void leavesSharedCopiesAlone();
};

void TestShadeRing::knownPixels_data()
{
    QTest::addColumn<bool>("variant");
    QTest::addColumn<float>("strength");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<quint32>("expected");

    // A 65 x 65 highlight over grey with fourth byte 0x5a, tinted blue.
    const Highlight &h = Highlights[0];
    // Hot doubles the weight to 2 here, which folds back to 0 over a white base, hence the white
    // pixel with fourth byte 0.
    const QPoint ringCentreLine(60, 32); // fx = 0.875, fy = 0: the ring at full weight
    const QPoint centre(32, 32);
    struct Case
    {
        const char *name;
        Look look;
        QPoint at;
        quint32 expected;
    };
    // Worked example for "ring idle": weight 1 at strength 0.25 gives red 100 * 0.75 = 75 and blue
    // 75 + 255 * 0.25 = 138.75, rounded to 139.
    const Case cases[] = {
        {"ring idle", idleLook(h), ringCentreLine, rgb4(75, 75, 139, 0x5a)},
        {"ring hot turns white", hotLook(h), ringCentreLine, rgb4(255, 255, 255, 0)},
        {"ring lit", litLook(h), ringCentreLine, rgb4(50, 50, 178, 0x5a)},
        {"centre idle", idleLook(h), centre, rgb4(96, 96, 106, 0x5a)},
        {"centre hot", hotLook(h), centre, rgb4(84, 84, 125, 0x5a)},
        {"centre lit", litLook(h), centre, rgb4(92, 92, 112, 0x5a)},
        {"hot flank is pure colour", hotLook(h), QPoint(58, 32), rgb4(0, 0, 255, 0x5a)},
        {"left edge", hotLook(h), QPoint(0, 32), rgb4(100, 100, 100, 0x5a)},
        {"right edge", hotLook(h), QPoint(64, 32), rgb4(100, 100, 100, 0x5a)},
        {"top edge", hotLook(h), QPoint(32, 0), rgb4(100, 100, 100, 0x5a)},
        {"bottom edge", hotLook(h), QPoint(32, 64), rgb4(100, 100, 100, 0x5a)},
        {"top left corner", hotLook(h), QPoint(0, 0), rgb4(100, 100, 100, 0x5a)},
        {"bottom right corner", hotLook(h), QPoint(64, 64), rgb4(100, 100, 100, 0x5a)},
    };
    for (const Case &c : cases)
        QTest::newRow(c.name) << c.look.variant << c.look.strength << c.at << c.expected;
}

void TestShadeRing::knownPixels()
{
    QFETCH(bool, variant);
    QFETCH(float, strength);
    QFETCH(QPoint, at);
    QFETCH(quint32, expected);

    // The fourth byte 0x5a shows which pixels keep it and which lose it.
    QImage image = uniformImage(65, 65, rgb4(100, 100, 100, 0x5a));
    // The arguments 64, 64 are the last column and row, so the rectangle covers the whole 65 x 65
    // image.
    ShadeRing(image, 64, 64, variant, Blue, strength);
    QCOMPARE(describePixel(rawPixel(image, at.x(), at.y())), describePixel(expected));
}

void TestShadeRing::halvesRoundToEven_data()
{
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("expectedRed");
    QTest::addColumn<int>("expectedBlue");

    // On the ring's centre line at strength 0.5 the background and the colour get half each:
    // red is background / 2, blue (background + 255) / 2.
    QTest::newRow("50.5 down, 178 exact") << 101 << 50 << 178;
    QTest::newRow("51.5 up, 179 exact") << 103 << 52 << 179;
    // Green follows red because the background is grey and blue's green channel is 0.
    QTest::newRow("50 exact, 177.5 up") << 100 << 50 << 178;
    QTest::newRow("49 exact, 176.5 down") << 98 << 49 << 176;
}

void TestShadeRing::halvesRoundToEven()
{
    QFETCH(int, background);
    QFETCH(int, expectedRed);
    QFETCH(int, expectedBlue);

    QImage image = uniformImage(65, 65, rgb4(background, background, background, 0xff));
    // Weight 1 at strength 0.5 splits each channel evenly, so only the final rounding decides the
    // odd cases.
    ShadeRing(image, 64, 64, false, Blue, 0.5f);
    QCOMPARE(describePixel(rawPixel(image, 60, 32)),
             describePixel(rgb4(expectedRed, expectedRed, expectedBlue, 0xff)));
}

void TestShadeRing::ellipseFollowsRectangle_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("shaded");

    // A 25 x 217 highlight: the ellipse is 12 across from the centre (12, 108) but 108 tall.
    QTest::newRow("centre") << QPoint(12, 108) << true;
    QTest::newRow("left edge of middle row") << QPoint(0, 108) << false;
    QTest::newRow("right edge of middle row") << QPoint(24, 108) << false;
    QTest::newRow("next to left edge") << QPoint(1, 108) << true;
    QTest::newRow("top") << QPoint(12, 0) << false;
    QTest::newRow("bottom") << QPoint(12, 216) << false;
    QTest::newRow("near the top, far beyond a circle") << QPoint(12, 5) << true;
    QTest::newRow("near the bottom") << QPoint(12, 211) << true;
    // Here fx = -0.75 and fy is about -0.815, so d is about 1.23, outside the ellipse though
    // inside the rectangle.
    QTest::newRow("outside the upper left curve") << QPoint(3, 20) << false;
}

void TestShadeRing::ellipseFollowsRectangle()
{
    QFETCH(QPoint, at);
    QFETCH(bool, shaded);

    const quint32 background = rgb4(100, 100, 100, 0xff);
    QImage image = uniformImage(25, 217, background);
    // Full strength makes any pixel inside the ellipse differ from the grey background, since the
    // inner disc alone already moves it by 0.16.
    ShadeRing(image, 24, 216, false, Blue, 1.0f);
    QCOMPARE(rawPixel(image, at.x(), at.y()) != background, shaded);
}

void TestShadeRing::matchesReference_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("padding"); // extra bytes at the end of each line

    const QSize sizes[] = {{65, 65}, {25, 217}, {33, 225}, {2, 2}, {3, 3}, {4, 9}, {200, 120},
                           {600, 407}, {7, 301}, {301, 6}, {128, 128}, {1000, 17}};
    for (const QSize &size : sizes)
        QTest::addRow("%dx%d", size.width(), size.height())
            << size << size.width() - 1 << size.height() - 1 << 0;
    QTest::newRow("one pixel wide") << QSize(1, 40) << 0 << 39 << 0;
    QTest::newRow("lines wider than the pixels") << QSize(37, 29) << 36 << 28 << 12;
    QTest::newRow("rectangle beyond the image") << QSize(20, 30) << 64 << 64 << 8;
    QTest::newRow("rectangle inside a larger image") << QSize(80, 70) << 40 << 50 << 4;
    // With INT_MAX the scales are tiny, so every pixel of the small image sits near (-1, -1),
    // outside the ellipse; this also checks that the rectangle size causes no overflow.
    QTest::newRow("huge rectangle over a small image")
        << QSize(20, 20) << std::numeric_limits<int>::max() << std::numeric_limits<int>::max() << 0;
    // Pixel (2, 23) lands exactly on float(0.5929), which lies below the double 0.5929: it
    // belongs to the disc, and a comparison made in float would put it on the ring.
    QTest::newRow("disc border met exactly") << QSize(5, 201) << 4 << 200 << 0;
}

void TestShadeRing::matchesReference()
{
    QFETCH(QSize, imageSize);
    QFETCH(int, lastColumn);
    QFETCH(int, lastRow);
    QFETCH(int, padding);

    struct Shading
    {
        QString name;
        ShadeColor color;
        Look look;
    };
    QList<Shading> shadings;
    for (const Highlight &h : Highlights) {
        shadings.append({QStringLiteral("%1 idle").arg(h.name), h.color, idleLook(h)});
        shadings.append({QStringLiteral("%1 hot").arg(h.name), h.color, hotLook(h)});
        shadings.append({QStringLiteral("%1 lit").arg(h.name), h.color, litLook(h)});
    }
    // Strengths out of the usual range drive the blend beyond 0..255.
    shadings.append({QStringLiteral("strength 1.5"), {200, 30, 255}, {true, 1.5f}});
    shadings.append({QStringLiteral("strength -0.25"), {200, 30, 255}, {false, -0.25f}});

    // The row pitch may exceed the pixel bytes; padding bytes are filled with a marker that must
    // survive shading.
    const int stride = imageSize.width() * 4 + padding;
    const uchar paddingMarker = 0xa5;
    quint32 seed = 1;
    for (const Shading &shading : shadings) {
        // Declared before the image, so the buffer outlives the QImage that wraps it without
        // copying.
        std::vector<uchar> buffer(size_t(stride) * size_t(imageSize.height()), paddingMarker);
        QImage image(buffer.data(), imageSize.width(), imageSize.height(), stride,
                     QImage::Format_RGB32);
        // A new seed for each shading, so each one runs over different noise.
        fillNoise(image, seed++);
        // copy() gives the reference its own pixels, so the model never writes into the shared
        // buffer.
        const QImage expected = referenceShade(image.copy(), lastColumn, lastRow,
                                               shading.look.variant, shading.color,
                                               shading.look.strength);

        ShadeRing(image, lastColumn, lastRow, shading.look.variant, shading.color,
                  shading.look.strength);

        const QString difference = firstDifference(image, expected);
        QVERIFY2(difference.isEmpty(), qPrintable(shading.name + QStringLiteral(": ") + difference));
        // If ShadeRing had detached the image, the bits would have moved off the buffer and the
        // padding checks below would test untouched memory.
        QCOMPARE(image.constBits(), buffer.data()); // shaded in place, not in a copy
        for (int y = 0; y < imageSize.height(); ++y)
            for (int i = imageSize.width() * 4; i < stride; ++i)
                QCOMPARE(buffer[size_t(y) * size_t(stride) + size_t(i)], paddingMarker);
    }
}

void TestShadeRing::degenerateRectangleShadesNothing_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<int>("lastRow");

    QTest::newRow("one pixel wide") << QSize(1, 40) << 0 << 39;
    QTest::newRow("one pixel high") << QSize(40, 1) << 39 << 0;
    QTest::newRow("single pixel") << QSize(1, 1) << 0 << 0;
    QTest::newRow("zero width in a larger image") << QSize(30, 30) << 0 << 29;
    QTest::newRow("empty rectangle") << QSize(30, 30) << -1 << -1;
    QTest::newRow("negative width only") << QSize(30, 30) << -5 << 29;
    QTest::newRow("null image") << QSize(0, 0) << 64 << 64;
}

void TestShadeRing::degenerateRectangleShadesNothing()
{
    QFETCH(QSize, imageSize);
    QFETCH(int, lastColumn);
    QFETCH(int, lastRow);

    // A default QImage is null; the last row checks that ShadeRing accepts it and leaves it null.
    QImage image;
    if (!imageSize.isEmpty()) {
        image = QImage(imageSize, QImage::Format_RGB32);
        fillNoise(image, 7);
    }
    const QImage before = image.copy();
    for (const Highlight &h : Highlights)
        ShadeRing(image, lastColumn, lastRow, true, h.color, h.hot);
    QCOMPARE(image.isNull(), before.isNull());
    QVERIFY(firstDifference(image, before).isEmpty());
}

void TestShadeRing::badInputThrowsAndKeepsImage_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<float>("strength");
    QTest::addColumn<bool>("isGraphicError");

    QTest::newRow("premultiplied alpha") << int(QImage::Format_ARGB32_Premultiplied) << 0.5f << true;
    QTest::newRow("24-bit") << int(QImage::Format_RGB888) << 0.5f << true;
    QTest::newRow("NaN strength") << int(QImage::Format_RGB32)
                                  << std::numeric_limits<float>::quiet_NaN() << false;
    QTest::newRow("infinite strength") << int(QImage::Format_RGB32)
                                       << std::numeric_limits<float>::infinity() << false;
}

void TestShadeRing::badInputThrowsAndKeepsImage()
{
    QFETCH(int, format);
    QFETCH(float, strength);
    QFETCH(bool, isGraphicError);

    // An image that is not Format_RGB32, or a strength that is not finite, must be refused before
    // any pixel changes.
    QImage image(65, 65, QImage::Format(format));
    image.fill(QColor(100, 100, 100));
    const QImage before = image.copy();
    bool graphicError = false;
    QString message;
    // graphicError is set only by the first handler, so the flag separates the two kinds of error
    // the rows expect.
    try {
        ShadeRing(image, 64, 64, false, Blue, strength);
    } catch (const tk::GraphicError &error) {
        graphicError = true;
        message = error.message();
    } catch (const tk::ToolkitError &error) {
        message = error.message();
    }
    // An empty message means nothing was thrown, as the two handlers are the only places that set
    // it.
    QVERIFY2(!message.isEmpty(), "no error raised");
    QVERIFY(message.contains(QLatin1String("ShadeRing")));
    QCOMPARE(graphicError, isGraphicError);
    QCOMPARE(image, before);
}

void TestShadeRing::leavesSharedCopiesAlone()
{
    const quint32 background = rgb4(100, 100, 100, 0xff);
    QImage image = uniformImage(65, 65, background);
    // Shares pixel data with image through implicit sharing; ShadeRing must detach before writing,
    // or the copy would change too.
    const QImage copy = image;
    ShadeRing(image, 64, 64, false, Blue, 1.0f);
    QVERIFY(rawPixel(image, 32, 32) != background);
    QCOMPARE(rawPixel(copy, 32, 32), background);
}

QTEST_MAIN(TestShadeRing)
#include "tst_shadering.moc"
