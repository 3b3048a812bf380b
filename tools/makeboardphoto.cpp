// Draws the photograph of the digital-input card shown on the main form and the program icon.
//
//   makeboardphoto <output.jpg> <output.ico>
//
// The photograph is painted at twice its size and scaled down, which gives the soft edges of a
// camera picture; grain, lighting and shadows are added so it does not look like a drawing. The
// three 50-pin headers lie exactly on the rectangles the main form highlights, so they must not
// move. The JPEG is written with libjpeg itself (baseline, JFIF 1.01, 4:2:0, 72 dpi) at the
// quality that brings it nearest to the size of the photograph it replaces.

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int PhotoWidth = 600;
constexpr int PhotoHeight = 407;
constexpr int Oversample = 2;
constexpr unsigned long TargetFileSize = 73240;

// The headers' bodies; the main form draws its highlights over exactly these rectangles.
const QRectF HeaderJ1(160, 80, 25, 217);
const QRectF HeaderJ2(416, 72, 33, 225);
const QRectF HeaderJ3(544, 72, 33, 225);

// The card outline: the board proper and the tab carrying the edge connector.
const QRectF Board(44, 24, 548, 338);
const QRectF ConnectorTab(196, 340, 276, 52);

const QColor Silkscreen(236, 236, 226);
const QColor ChipMarking(196, 198, 196);

// A small, fixed pseudo-random generator, so every run paints the same photograph.
class Random
{
public:
    explicit Random(uint64_t seed) : m_state(seed * 6364136223846793005ull + 1442695040888963407ull) {}

    uint32_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return uint32_t(m_state >> 32);
    }
    double uniform() { return next() / 4294967296.0; }
    double between(double low, double high) { return low + (high - low) * uniform(); }
    double gaussian()
    {
        // Sum of uniforms: close enough to a bell curve for picture grain, and cheap.
        double sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += uniform();
        return (sum - 2.0) * 1.7320508;
    }

private:
    uint64_t m_state;
};

// Smooth random field with values in 0..1, for the mottling of laminate and background.
class ValueNoise
{
public:
    ValueNoise(int width, int height, double cell, uint64_t seed)
        : m_columns(int(width / cell) + 3), m_rows(int(height / cell) + 3), m_cell(cell)
    {
        Random random(seed);
        m_values.resize(size_t(m_columns) * size_t(m_rows));
        for (double &value : m_values)
            value = random.uniform();
    }

    double at(double x, double y) const
    {
        const double gx = x / m_cell;
        const double gy = y / m_cell;
        const int ix = int(gx);
        const int iy = int(gy);
        const double fx = smooth(gx - ix);
        const double fy = smooth(gy - iy);
        const double top = value(ix, iy) * (1 - fx) + value(ix + 1, iy) * fx;
        const double bottom = value(ix, iy + 1) * (1 - fx) + value(ix + 1, iy + 1) * fx;
        return top * (1 - fy) + bottom * fy;
    }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    double value(int x, int y) const
    {
        x = std::clamp(x, 0, m_columns - 1);
        y = std::clamp(y, 0, m_rows - 1);
        return m_values[size_t(y) * size_t(m_columns) + size_t(x)];
    }

    int m_columns;
    int m_rows;
    double m_cell;
    std::vector<double> m_values;
};

int clampByte(double value)
{
    return std::clamp(int(std::lround(value)), 0, 255);
}

QImage newLayer()
{
    QImage layer(PhotoWidth * Oversample, PhotoHeight * Oversample, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
}

// A painter working in photograph coordinates on an oversampled layer.
void beginPainting(QPainter &painter, QImage &layer)
{
    painter.begin(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(Oversample, Oversample);
}

// Three box blurs of the layer's coverage approximate a Gaussian; the result is a soft black
// shadow with the given strength.
QImage shadowOf(const QImage &layer, int radius, double strength)
{
    const int width = layer.width();
    const int height = layer.height();
    std::vector<float> alpha(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        for (int x = 0; x < width; ++x)
            alpha[size_t(y) * size_t(width) + size_t(x)] = qAlpha(line[x]) / 255.0f;
    }
    std::vector<float> scratch(alpha.size());
    auto blurPass = [&](int count, int stride, int lines, int lineStride) {
        for (int line = 0; line < lines; ++line) {
            float *source = alpha.data() + size_t(line) * size_t(lineStride);
            float *target = scratch.data() + size_t(line) * size_t(lineStride);
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += source[size_t(std::clamp(i, 0, count - 1)) * size_t(stride)];
            for (int i = 0; i < count; ++i) {
                target[size_t(i) * size_t(stride)] = sum / float(2 * radius + 1);
                const int leaving = std::clamp(i - radius, 0, count - 1);
                const int entering = std::clamp(i + radius + 1, 0, count - 1);
                sum += source[size_t(entering) * size_t(stride)] - source[size_t(leaving) * size_t(stride)];
            }
        }
        alpha.swap(scratch);
    };
    for (int pass = 0; pass < 3; ++pass) {
        blurPass(width, 1, height, width);
        blurPass(height, width, width, 1);
    }
    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgba(0, 0, 0, clampByte(alpha[size_t(y) * size_t(width) + size_t(x)] * 255 * strength));
    }
    return shadow;
}

// ---------------------------------------------------------------------------------------------
// The bare board

QPainterPath boardOutline()
{
    QPainterPath board;
    board.addRoundedRect(Board, 2.5, 2.5);
    QPainterPath tab;
    const QRectF t = ConnectorTab;
    tab.moveTo(t.left(), t.top());
    tab.lineTo(t.right(), t.top());
    tab.lineTo(t.right(), t.bottom() - 4);
    tab.lineTo(t.right() - 4, t.bottom());
    tab.lineTo(t.left() + 4, t.bottom());
    tab.lineTo(t.left(), t.bottom() - 4);
    tab.closeSubpath();
    QPainterPath outline = board.united(tab);
    // The notch at the far end of the board, where a retaining clip would hold a long card.
    QPainterPath notch;
    notch.addRect(QRectF(Board.right() - 9, Board.bottom() - 14, 10, 15));
    return outline.subtracted(notch);
}

const QPointF MountingHoles[] = {{66, 46}, {66, 340}, {571, 340}, {496, 36}};

QPainterPath drillings()
{
    QPainterPath holes;
    for (const QPointF &centre : MountingHoles)
        holes.addEllipse(centre, 4.2, 4.2);
    return holes;
}

// Fills the board with solder-mask green, mottled like laminate seen through the mask.
void paintLaminate(QImage &layer, const QPainterPath &outline)
{
    QImage mask = newLayer();
    {
        QPainter painter;
        beginPainting(painter, mask);
        painter.fillPath(outline.subtracted(drillings()), Qt::white);
    }
    const ValueNoise broad(layer.width(), layer.height(), 90, 11);
    const ValueNoise medium(layer.width(), layer.height(), 14, 12);
    Random grain(13);
    for (int y = 0; y < layer.height(); ++y) {
        const auto *coverage = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        auto *line = reinterpret_cast<QRgb *>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const int a = qAlpha(coverage[x]);
            if (a == 0)
                continue;
            // Glass weave: a faint cross-hatch only visible up close.
            const double weave = 0.5 + 0.5 * std::sin(x * 0.55) * std::sin(y * 0.55);
            const double shade = 0.86 + 0.16 * broad.at(x, y) + 0.07 * medium.at(x, y) + 0.035 * weave
                                 + 0.025 * grain.gaussian();
            const double r = 24 * shade, g = 98 * shade, b = 52 * shade;
            line[x] = qRgba(clampByte(r * a / 255), clampByte(g * a / 255), clampByte(b * a / 255), a);
        }
    }
}

const QColor Laminate(24, 96, 50);
const QColor CopperUnderMask(44, 126, 62);

// Copper under the mask shows as slightly lighter green lines, with a dark clearance where
// they run through a copper pour.
void strokeTrace(QPainter &painter, const QPolygonF &points, double width = 1.1)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Laminate, width + 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points);
    painter.setPen(QPen(CopperUnderMask, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points);
    // The raised edge of the trace catches the light on one side.
    painter.setPen(QPen(QColor(100, 176, 104, 60), width * 0.35, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points.translated(-width * 0.3, -width * 0.3));
}

void paintVia(QPainter &painter, const QPointF &centre, double radius = 1.6)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Laminate);
    painter.drawEllipse(centre, radius + 0.9, radius + 0.9);
    QRadialGradient tin(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.4);
    tin.setColorAt(0, QColor(232, 228, 206));
    tin.setColorAt(1, QColor(150, 146, 124));
    painter.setBrush(tin);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor(30, 32, 26));
    painter.drawEllipse(centre, radius * 0.45, radius * 0.45);
}

// Pads for a two-terminal surface-mount part, tinned.
void paintPad(QPainter &painter, const QRectF &pad)
{
    QLinearGradient tin(pad.topLeft(), pad.bottomRight());
    tin.setColorAt(0, QColor(226, 222, 200));
    tin.setColorAt(1, QColor(160, 156, 136));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tin);
    painter.drawRect(pad);
}

// Cuts every corner of a route at 45 degrees, the way boards are routed.
QPolygonF chamfered(const QPolygonF &corners, double cut = 4)
{
    QPolygonF route;
    route << corners.first();
    for (int i = 1; i + 1 < corners.size(); ++i) {
        const QPointF in = corners[i] - corners[i - 1];
        const QPointF out = corners[i + 1] - corners[i];
        const double inLength = std::hypot(in.x(), in.y());
        const double outLength = std::hypot(out.x(), out.y());
        const double c = std::min({cut, inLength / 2, outLength / 2});
        if (c <= 0.01) {
            route << corners[i];
            continue;
        }
        route << corners[i] - in * (c / inLength) << corners[i] + out * (c / outLength);
    }
    route << corners.last();
    return route;
}

// From a point, horizontally to turnX, diagonally to the target's height, then horizontally on.
QPolygonF horizontalJog(QPointF from, QPointF to, double turnX)
{
    const double rise = std::abs(to.y() - from.y());
    const double direction = to.x() > from.x() ? 1 : -1;
    return QPolygonF({from, QPointF(turnX, from.y()), QPointF(turnX + direction * rise, to.y()), to});
}

// From a point, vertically to the height where a 45 degree run reaches the target's x at
// level, then vertically on to the target.
QPolygonF verticalJog(QPointF from, QPointF to, double level)
{
    const double run = std::abs(to.x() - from.x());
    const double direction = to.y() > from.y() ? 1 : -1;
    return QPolygonF({from, QPointF(from.x(), level - direction * run), QPointF(to.x(), level), to});
}

constexpr double FingerPitch = 4.0;
constexpr int FingerCount = 62;

// The 3.3 V and 5 V keys leave two contact places free each.
double fingerCentre(int contact)
{
    const int skipped = (contact >= 11 ? 2 : 0) + (contact >= 49 ? 2 : 0);
    return ConnectorTab.left() + 6 + (contact + skipped) * FingerPitch + FingerPitch * 0.33;
}

// The bridge chip and the parts wired to it.
const QRectF BridgeChip(252, 188, 64, 64);
constexpr int BridgePinsPerSide = 18;
double bridgeLead(int index)
{
    return BridgeChip.width() / (BridgePinsPerSide + 2) * (index + 1.5);
}
const QRectF BufferChips[3] = {QRectF(222, 46, 104, 24), QRectF(222, 90, 104, 24), QRectF(222, 134, 104, 24)};
double bufferPin(int index)
{
    return 222 + 10.4 * (index + 0.5);
}
QRectF receiverChip(int index)
{
    return QRectF(474, 88 + index * 74, 18, 54);
}
QRectF resistorNetwork(int index)
{
    return QRectF(512, 80 + index * 74, 9, 62);
}
double headerRow(const QRectF &header, int row)
{
    const double wall = header.width() > 28 ? 4.0 : 3.0;
    return header.top() + wall + (header.height() - 2 * wall) / 25 * (row + 0.5);
}

void paintCopperPours(QPainter &painter)
{
    // Ground pours fill the free areas; traces and vias cut their clearances into them.
    const QPolygonF pours[] = {
        QPolygonF({QPointF(50, 62), QPointF(150, 62), QPointF(150, 250), QPointF(136, 264), QPointF(136, 298),
                   QPointF(50, 298), QPointF(50, 62)}),
        QPolygonF({QPointF(332, 34), QPointF(408, 34), QPointF(408, 168), QPointF(350, 168), QPointF(332, 150),
                   QPointF(332, 34)}),
        QPolygonF({QPointF(454, 302), QPointF(586, 302), QPointF(586, 356), QPointF(476, 356), QPointF(454, 334),
                   QPointF(454, 302)}),
    };
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(33, 110, 56));
    for (const QPolygonF &pour : pours)
        painter.drawPolygon(chamfered(pour, 6));
}

void paintTraces(QPainter &painter)
{
    paintCopperPours(painter);
    const double fingerTop = ConnectorTab.top() + 20;

    // Edge connector to the bottom leads of the bridge chip. Contacts either side of the chip
    // fan in without crossing; the others drop through vias to the inner layers.
    const double fanLevel = 272;
    const double bridgeBottom = BridgeChip.bottom() + 4;
    int firstLeft = 0;
    while (firstLeft + 1 < FingerCount && fingerCentre(firstLeft + 1) < BridgeChip.left() + bridgeLead(8))
        ++firstLeft;
    for (int n = 0; n < 9; ++n) {
        const int left = firstLeft - n;
        const int right = firstLeft + 1 + n;
        const QPointF leftTarget(BridgeChip.left() + bridgeLead(8 - n), bridgeBottom);
        const QPointF rightTarget(BridgeChip.left() + bridgeLead(9 + n), bridgeBottom);
        strokeTrace(painter, verticalJog(QPointF(fingerCentre(left), fingerTop + 3), leftTarget, fanLevel), 1.0);
        strokeTrace(painter, verticalJog(QPointF(fingerCentre(right), fingerTop + 3), rightTarget, fanLevel), 1.0);
    }
    for (int contact = 0; contact < FingerCount; ++contact) {
        if (contact > firstLeft - 9 && contact <= firstLeft + 9)
            continue;
        const double x = fingerCentre(contact);
        const double viaY = fingerTop - 8 - (contact % 3) * 5;
        strokeTrace(painter, QPolygonF({QPointF(x, fingerTop + 3), QPointF(x, viaY)}), contact % 5 == 0 ? 1.8 : 1.0);
        paintVia(painter, QPointF(x, viaY), 1.4);
    }

    // Top leads of the bridge chip to the lowest buffer; the buffers share their bus.
    for (int pin = 0; pin < 10; ++pin) {
        const QPointF lead(BridgeChip.left() + bridgeLead(pin * 2 - (pin > 4 ? 1 : 0)), BridgeChip.top() - 4);
        const QPointF bufferLead(bufferPin(pin), BufferChips[2].bottom() + 2.4);
        if (std::abs(lead.x() - bufferLead.x()) < 20) {
            strokeTrace(painter, chamfered(verticalJog(lead, bufferLead, 170), 1.5), 1.0);
        } else {
            const QPointF via(lead.x() + (lead.x() < bufferLead.x() ? -3 : 3), 176 - (pin % 2) * 5);
            strokeTrace(painter, QPolygonF({lead, QPointF(lead.x(), via.y() + 3), via}), 1.0);
            paintVia(painter, via, 1.4);
            strokeTrace(painter, QPolygonF({bufferLead, QPointF(bufferLead.x(), bufferLead.y() + 4)}), 1.0);
            paintVia(painter, QPointF(bufferLead.x(), bufferLead.y() + 5), 1.4);
        }
    }
    for (int chip = 0; chip < 2; ++chip) {
        for (int pin = 1; pin < 9; ++pin) {
            const double x = bufferPin(pin);
            strokeTrace(painter, QPolygonF({QPointF(x, BufferChips[chip].bottom() + 2),
                                            QPointF(x, BufferChips[chip + 1].top() - 2)}),
                        pin == 1 ? 1.6 : 1.0);
        }
    }

    // Right leads of the bridge chip up to J2.
    for (int k = 0; k < 10; ++k) {
        const QPointF lead(BridgeChip.right() + 4, BridgeChip.top() + bridgeLead(k));
        const double lane = 378 + k * 3.2;
        const QPointF entry(HeaderJ2.left() + 1, headerRow(HeaderJ2, 12 - k));
        strokeTrace(painter, chamfered(QPolygonF({lead, QPointF(lane, lead.y()), QPointF(lane, entry.y()), entry}), 3), 1.0);
    }
    // Left leads of the bridge chip to the clock and through vias.
    for (int k = 0; k < BridgePinsPerSide; k += 2) {
        const QPointF lead(BridgeChip.left() - 4, BridgeChip.top() + bridgeLead(k));
        const QPointF via(lead.x() - 9 - (k % 4) * 2, lead.y());
        strokeTrace(painter, QPolygonF({lead, via}), 1.0);
        paintVia(painter, via, 1.4);
    }
    strokeTrace(painter, chamfered(QPolygonF({QPointF(248, 196), QPointF(212, 196), QPointF(196, 200)}), 3), 1.0);
    strokeTrace(painter, chamfered(QPolygonF({QPointF(248, 244), QPointF(212, 244), QPointF(196, 230)}), 3), 1.0);

    // J1 inputs drop to the inner layers right beside the header.
    for (int row = 0; row < 25; ++row) {
        const double y = headerRow(HeaderJ1, row);
        const double viaX = 192 + (row % 3) * 7;
        strokeTrace(painter, QPolygonF({QPointF(HeaderJ1.right() + 1, y), QPointF(viaX, y)}), 0.9);
        paintVia(painter, QPointF(viaX, y), 1.3);
        if (row % 4 == 2) {
            strokeTrace(painter, QPolygonF({QPointF(HeaderJ1.left() - 1, y), QPointF(HeaderJ1.left() - 10, y)}), 1.6);
            paintVia(painter, QPointF(HeaderJ1.left() - 10, y), 1.6);
        }
    }

    // J2 to the line receivers, the receivers to their pull-ups, the pull-ups to J3.
    for (int chip = 0; chip < 3; ++chip) {
        const QRectF receiver = receiverChip(chip);
        const double leadPitch = receiver.height() / 7;
        for (int pin = 0; pin < 7; ++pin) {
            const double leadY = receiver.top() + leadPitch * (pin + 0.5);
            const int row = chip * 8 + pin;
            strokeTrace(painter,
                        horizontalJog(QPointF(HeaderJ2.right() + 1, headerRow(HeaderJ2, row)),
                                      QPointF(receiver.left() - 2, leadY), 455),
                        1.0);
            strokeTrace(painter, QPolygonF({QPointF(receiver.right() + 2, leadY), QPointF(514, leadY)}), 1.0);
        }
        const QRectF network = resistorNetwork(chip);
        for (int pin = 0; pin < 8; ++pin) {
            const double y = network.top() + 4 + pin * 7.6;
            const int row = std::min(24, chip * 8 + pin);
            strokeTrace(painter,
                        horizontalJog(QPointF(network.right() - 3, y), QPointF(HeaderJ3.left() - 1, headerRow(HeaderJ3, row)),
                                      528),
                        1.0);
        }
    }
    for (int row = 0; row < 25; row += 2) {
        const double y = headerRow(HeaderJ3, row);
        strokeTrace(painter, QPolygonF({QPointF(HeaderJ3.right() + 1, y), QPointF(584, y)}), 1.0);
        paintVia(painter, QPointF(584, y), 1.3);
    }

    // Power: wide traces from the connector to the regulator and round the board.
    strokeTrace(painter, chamfered(QPolygonF({QPointF(fingerCentre(1), fingerTop + 3), QPointF(fingerCentre(1), 344),
                                              QPointF(120, 344), QPointF(120, 250), QPointF(112, 250)}),
                                   6),
                3.0);
    strokeTrace(painter, chamfered(QPolygonF({QPointF(fingerCentre(60), fingerTop + 3), QPointF(fingerCentre(60), 352),
                                              QPointF(590, 352), QPointF(590, 40), QPointF(420, 40)}),
                                   6),
                2.6);
    strokeTrace(painter, chamfered(QPolygonF({QPointF(70, 235), QPointF(62, 235), QPointF(62, 122), QPointF(71, 122)}), 4),
                2.6);
    strokeTrace(painter, chamfered(QPolygonF({QPointF(97, 122), QPointF(118, 122)}), 4), 2.0);
    // Stitching vias along the edges.
    for (double y = 70; y < 300; y += 18)
        paintVia(painter, QPointF(53, y), 1.3);
    for (double x = 160; x < 410; x += 20)
        paintVia(painter, QPointF(x, 30), 1.3);
    Random scatter(5);
    for (int i = 0; i < 26; ++i) {
        const QPointF spot(scatter.between(56, 148), scatter.between(140, 296));
        if (QRectF(66, 190, 80, 60).contains(spot))
            continue;
        paintVia(painter, spot, 1.3);
    }
}

void paintEdgeConnector(QPainter &painter)
{
    const double top = ConnectorTab.top() + 20;
    const double bottom = ConnectorTab.bottom() - 1.2;
    const double fingerWidth = FingerPitch * 0.66;
    for (int contact = 0; contact < FingerCount; ++contact) {
        const QRectF finger(fingerCentre(contact) - fingerWidth / 2, top, fingerWidth, bottom - top);
        QLinearGradient gold(finger.topLeft(), finger.topRight());
        gold.setColorAt(0, QColor(250, 222, 130));
        gold.setColorAt(0.45, QColor(224, 178, 72));
        gold.setColorAt(1, QColor(156, 112, 34));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gold);
        painter.drawRoundedRect(finger, 0.5, 0.5);
        painter.setBrush(QColor(255, 245, 205, 120));
        painter.drawRect(QRectF(finger.left() + 0.3, top + 3, 0.6, finger.height() - 8));
    }
    // The key slots are cut through the board.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setBrush(Qt::black);
    for (const int before : {10, 48}) {
        const double slotLeft = fingerCentre(before) + fingerWidth / 2 + 1.5;
        const double slotRight = fingerCentre(before + 1) - fingerWidth / 2 - 1.5;
        const double radius = (slotRight - slotLeft) / 2;
        painter.drawRect(QRectF(slotLeft, ConnectorTab.bottom() - 24, slotRight - slotLeft, 30));
        painter.drawEllipse(QPointF(slotLeft + radius, ConnectorTab.bottom() - 24), radius, radius);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void paintMountingHoles(QPainter &painter)
{
    for (const QPointF &centre : MountingHoles) {
        QRadialGradient ring(centre - QPointF(1.5, 1.5), 9);
        ring.setColorAt(0, QColor(238, 220, 150));
        ring.setColorAt(1, QColor(170, 136, 60));
        painter.setPen(Qt::NoPen);
        painter.setBrush(ring);
        QPainterPath annulus;
        annulus.addEllipse(centre, 7, 7);
        annulus.addEllipse(centre, 4.2, 4.2);
        painter.drawPath(annulus);
    }
}

void silkText(QPainter &painter, const QRectF &box, const QString &text, int pixelSize, bool bold = false,
              Qt::Alignment alignment = Qt::AlignCenter, double rotation = 0)
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    painter.save();
    painter.setFont(font);
    painter.setPen(Silkscreen);
    if (rotation != 0) {
        painter.translate(box.center());
        painter.rotate(rotation);
        const QRectF turned(-box.height() / 2, -box.width() / 2, box.height(), box.width());
        painter.drawText(turned, int(alignment), text);
    } else {
        painter.drawText(box, int(alignment), text);
    }
    painter.restore();
}

void silkOutline(QPainter &painter, const QRectF &box)
{
    painter.setPen(QPen(Silkscreen, 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

void paintSilkscreen(QPainter &painter)
{
    // Maker and card name.
    QFont logo(QStringLiteral("DejaVu Sans"));
    logo.setPixelSize(17);
    logo.setBold(true);
    logo.setItalic(true);
    painter.setFont(logo);
    painter.setPen(Silkscreen);
    painter.drawText(QRectF(76, 30, 90, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Varnel"));
    painter.setPen(QPen(Silkscreen, 1.2));
    painter.drawLine(QPointF(77, 53), QPointF(146, 53));

    silkText(painter, QRectF(60, 306, 130, 20), QStringLiteral("NVD-3072"), 16, true, Qt::AlignLeft);
    silkText(painter, QRectF(60, 324, 130, 10), QStringLiteral("96 CH DIGITAL INPUT  PCI"), 7, false, Qt::AlignLeft);
    silkText(painter, QRectF(84, 342, 80, 10), QStringLiteral("REV. C  0419"), 7, false, Qt::AlignLeft);

    // Headers: outline, name and pin numbers.
    const struct
    {
        QRectF body;
        const char *name;
        const char *channels;
    } headers[] = {{HeaderJ1, "J1", "IN 0-31"}, {HeaderJ2, "J2", "IN 32-63"}, {HeaderJ3, "J3", "IN 64-95"}};
    for (const auto &header : headers) {
        silkOutline(painter, header.body.adjusted(-2.5, -2.5, 2.5, 2.5));
        silkText(painter, QRectF(header.body.left() - 4, header.body.top() - 17, 30, 11),
                 QString::fromLatin1(header.name), 9, true, Qt::AlignLeft | Qt::AlignVCenter);
        silkText(painter, QRectF(header.body.left() - 10, header.body.bottom() + 4, header.body.width() + 20, 9),
                 QString::fromLatin1(header.channels), 6);
        // Pin 1 marker.
        QPolygonF triangle({header.body.topLeft() + QPointF(-8, 2), header.body.topLeft() + QPointF(-4, 5),
                            header.body.topLeft() + QPointF(-8, 8)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(Silkscreen);
        painter.drawPolygon(triangle);
    }
    silkText(painter, QRectF(HeaderJ1.left() - 11, HeaderJ1.top() + 1, 8, 8), QStringLiteral("1"), 6);
    silkText(painter, QRectF(HeaderJ2.left() - 11, HeaderJ2.top() + 10, 8, 8), QStringLiteral("1"), 6);
    silkText(painter, QRectF(HeaderJ3.left() - 11, HeaderJ3.top() + 10, 8, 8), QStringLiteral("1"), 6);

    // Reference designators.
    silkText(painter, QRectF(226, 254, 20, 9), QStringLiteral("U1"), 7, true);
    silkText(painter, QRectF(198, 44, 20, 9), QStringLiteral("U2"), 7, true);
    silkText(painter, QRectF(198, 88, 20, 9), QStringLiteral("U3"), 7, true);
    silkText(painter, QRectF(198, 132, 20, 9), QStringLiteral("U4"), 7, true);
    silkText(painter, QRectF(346, 228, 20, 9), QStringLiteral("U5"), 7, true);
    for (int i = 0; i < 3; ++i)
        silkText(painter, QRectF(456, 78 + i * 74, 10, 9), QStringLiteral("U%1").arg(6 + i), 6, true);
    silkText(painter, QRectF(186, 240, 20, 9), QStringLiteral("Y1"), 7, true);
    silkText(painter, QRectF(72, 140, 22, 9), QStringLiteral("C1"), 7, true);
    silkText(painter, QRectF(118, 140, 22, 9), QStringLiteral("C2"), 7, true);
    silkText(painter, QRectF(520, 60, 18, 8), QStringLiteral("RN1"), 6);

    // Approval marks and a date stamp box.
    painter.setPen(QPen(Silkscreen, 0.9));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(140, 342, 40, 11), 2, 2);
    silkText(painter, QRectF(140, 342, 40, 11), QStringLiteral("94V-0"), 7);
    silkText(painter, QRectF(392, 330, 30, 14), QStringLiteral("CE"), 12, true);
    silkText(painter, QRectF(64, 102, 10, 9), QStringLiteral("+"), 8, true);
}

// ---------------------------------------------------------------------------------------------
// Parts on the board

void paintHeader(QPainter &painter, const QRectF &body)
{
    const double wall = body.width() > 28 ? 4.0 : 3.0;
    // Black plastic shroud, lit from the top left.
    QLinearGradient plastic(body.topLeft(), body.topRight());
    plastic.setColorAt(0, QColor(58, 58, 60));
    plastic.setColorAt(0.5, QColor(34, 34, 36));
    plastic.setColorAt(1, QColor(22, 22, 24));
    painter.setPen(Qt::NoPen);
    painter.setBrush(plastic);
    painter.drawRoundedRect(body, 1.2, 1.2);
    painter.setPen(QPen(QColor(110, 110, 112, 180), 0.7));
    painter.drawLine(body.topLeft() + QPointF(0.6, 0.6), body.topRight() + QPointF(-0.6, 0.6));
    painter.drawLine(body.topLeft() + QPointF(0.6, 0.6), body.bottomLeft() + QPointF(0.6, -0.6));

    const QRectF pocket = body.adjusted(wall, wall, -wall, -wall);
    QLinearGradient floor(pocket.topLeft(), pocket.topRight());
    floor.setColorAt(0, QColor(10, 10, 11));
    floor.setColorAt(0.25, QColor(24, 24, 26));
    floor.setColorAt(1, QColor(30, 30, 32));
    painter.setPen(Qt::NoPen);
    painter.setBrush(floor);
    painter.drawRect(pocket);
    // The polarising notch in the middle of the long wall.
    const double notchHeight = body.height() * 0.09;
    painter.setBrush(QColor(14, 14, 15));
    painter.drawRect(QRectF(body.left(), body.center().y() - notchHeight / 2, wall, notchHeight));
    // Ejector-free header: moulded ribs at both ends.
    painter.setPen(QPen(QColor(70, 70, 72), 0.6));
    for (int i = 1; i < 4; ++i) {
        const double x = body.left() + body.width() * i / 4;
        painter.drawLine(QPointF(x, body.top() + 0.8), QPointF(x, body.top() + wall - 0.8));
        painter.drawLine(QPointF(x, body.bottom() - wall + 0.8), QPointF(x, body.bottom() - 0.8));
    }

    // 2 x 25 square posts.
    const double pitch = pocket.height() / 25;
    const double post = std::min(pitch * 0.42, 3.4);
    const double columnX[2] = {pocket.left() + pocket.width() * 0.28, pocket.left() + pocket.width() * 0.72};
    for (int row = 0; row < 25; ++row) {
        const double y = pocket.top() + pitch * (row + 0.5);
        for (const double x : columnX) {
            const QRectF square(x - post / 2, y - post / 2, post, post);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 120));
            painter.drawRect(square.translated(0.7, 0.9));
            QLinearGradient gold(square.topLeft(), square.bottomRight());
            gold.setColorAt(0, QColor(255, 236, 160));
            gold.setColorAt(0.5, QColor(214, 172, 70));
            gold.setColorAt(1, QColor(132, 96, 30));
            painter.setBrush(gold);
            painter.drawRect(square);
            painter.setBrush(QColor(255, 250, 225, 170));
            painter.drawRect(QRectF(square.left() + post * 0.2, square.top() + post * 0.2, post * 0.3, post * 0.3));
        }
    }
}

// A plastic package with leads along its two long sides.
void paintDualInline(QPainter &painter, const QRectF &body, int pinsPerSide, bool vertical, bool gullWing,
                     const QStringList &marking, int markingSize)
{
    const double length = vertical ? body.height() : body.width();
    const double pitch = length / pinsPerSide;
    const double leadLength = gullWing ? 3.2 : 2.4;
    const double leadWidth = pitch * (gullWing ? 0.45 : 0.5);
    for (int i = 0; i < pinsPerSide; ++i) {
        const double along = pitch * (i + 0.5);
        for (int side = 0; side < 2; ++side) {
            QRectF lead;
            if (vertical) {
                const double x = side == 0 ? body.left() - leadLength : body.right();
                lead = QRectF(x, body.top() + along - leadWidth / 2, leadLength, leadWidth);
            } else {
                const double y = side == 0 ? body.top() - leadLength : body.bottom();
                lead = QRectF(body.left() + along - leadWidth / 2, y, leadWidth, leadLength);
            }
            if (gullWing)
                paintPad(painter, lead.adjusted(vertical ? -0.8 : -0.3, vertical ? -0.3 : -0.8,
                                                vertical ? 0.8 : 0.3, vertical ? 0.3 : 0.8));
            QLinearGradient metal(lead.topLeft(), lead.bottomRight());
            metal.setColorAt(0, QColor(236, 236, 230));
            metal.setColorAt(1, QColor(128, 128, 124));
            painter.setPen(Qt::NoPen);
            painter.setBrush(metal);
            painter.drawRect(lead);
        }
    }
    QLinearGradient plastic(body.topLeft(), body.bottomRight());
    plastic.setColorAt(0, QColor(48, 48, 50));
    plastic.setColorAt(1, QColor(18, 18, 20));
    painter.setBrush(plastic);
    painter.drawRoundedRect(body, 0.8, 0.8);
    painter.setPen(QPen(QColor(96, 96, 98, 160), 0.6));
    painter.drawLine(body.topLeft() + QPointF(0.5, 0.5), body.topRight() + QPointF(-0.5, 0.5));
    painter.drawLine(body.topLeft() + QPointF(0.5, 0.5), body.bottomLeft() + QPointF(0.5, -0.5));
    // Pin 1 dimple.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(12, 12, 13));
    painter.drawEllipse(body.topLeft() + QPointF(3, 3), 1.3, 1.3);
    if (!gullWing) {
        // The notch at the pin 1 end of a DIP.
        const QPointF notch = vertical ? QPointF(body.center().x(), body.top()) : QPointF(body.left(), body.center().y());
        painter.drawEllipse(notch, 2.2, 2.2);
    }

    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(markingSize);
    painter.setFont(font);
    painter.setPen(ChipMarking);
    painter.save();
    painter.translate(body.center());
    QRectF textBox(-body.width() / 2, -body.height() / 2, body.width(), body.height());
    if (vertical) {
        painter.rotate(90);
        textBox = QRectF(-body.height() / 2, -body.width() / 2, body.height(), body.width());
    }
    painter.drawText(textBox, Qt::AlignCenter, marking.join(QLatin1Char('\n')));
    painter.restore();
}

// A square package with gull-wing leads on all four sides.
void paintQuadFlat(QPainter &painter, const QRectF &body, int pinsPerSide, const QStringList &marking)
{
    const double pitch = body.width() / (pinsPerSide + 2);
    const double lead = 4.0;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < pinsPerSide; ++i) {
        const double along = pitch * (i + 1.5);
        const QRectF leads[] = {
            QRectF(body.left() + along - pitch * 0.22, body.top() - lead, pitch * 0.44, lead),
            QRectF(body.left() + along - pitch * 0.22, body.bottom(), pitch * 0.44, lead),
            QRectF(body.left() - lead, body.top() + along - pitch * 0.22, lead, pitch * 0.44),
            QRectF(body.right(), body.top() + along - pitch * 0.22, lead, pitch * 0.44),
        };
        for (const QRectF &l : leads) {
            QLinearGradient metal(l.topLeft(), l.bottomRight());
            metal.setColorAt(0, QColor(238, 236, 226));
            metal.setColorAt(1, QColor(140, 138, 128));
            painter.setBrush(metal);
            painter.drawRect(l);
        }
    }
    QLinearGradient plastic(body.topLeft(), body.bottomRight());
    plastic.setColorAt(0, QColor(50, 50, 52));
    plastic.setColorAt(1, QColor(20, 20, 22));
    painter.setBrush(plastic);
    painter.drawRect(body);
    painter.setPen(QPen(QColor(100, 100, 102, 160), 0.6));
    painter.drawLine(body.topLeft() + QPointF(0.5, 0.5), body.topRight() + QPointF(-0.5, 0.5));
    painter.drawLine(body.topLeft() + QPointF(0.5, 0.5), body.bottomLeft() + QPointF(0.5, -0.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(14, 14, 15));
    painter.drawEllipse(body.topLeft() + QPointF(5, 5), 2.2, 2.2);
    painter.setBrush(QColor(38, 38, 40));
    painter.drawEllipse(body.bottomRight() - QPointF(7, 7), 3, 3);

    QFont brand(QStringLiteral("DejaVu Sans"));
    brand.setPixelSize(9);
    brand.setBold(true);
    brand.setItalic(true);
    painter.setFont(brand);
    painter.setPen(ChipMarking);
    painter.drawText(body.adjusted(0, 10, 0, 0), Qt::AlignHCenter | Qt::AlignTop, marking.value(0));
    QFont text(QStringLiteral("DejaVu Sans Condensed"));
    text.setPixelSize(7);
    painter.setFont(text);
    painter.drawText(body.adjusted(0, 24, 0, 0), Qt::AlignHCenter | Qt::AlignTop, marking.mid(1).join(QLatin1Char('\n')));
}

// Surface-mount resistor (black with a code) or capacitor (tan), with tinned ends.
void paintChipPart(QPainter &painter, const QPointF &centre, bool vertical, bool resistor)
{
    const double length = 6.0, width = 3.2, end = 1.3;
    const QRectF body = vertical ? QRectF(centre.x() - width / 2, centre.y() - length / 2, width, length)
                                 : QRectF(centre.x() - length / 2, centre.y() - width / 2, length, width);
    paintPad(painter, body.adjusted(-0.8, -0.8, 0.8, 0.8));
    QLinearGradient fill(body.topLeft(), body.bottomRight());
    if (resistor) {
        fill.setColorAt(0, QColor(52, 52, 50));
        fill.setColorAt(1, QColor(22, 22, 22));
    } else {
        fill.setColorAt(0, QColor(196, 160, 112));
        fill.setColorAt(1, QColor(132, 100, 62));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRect(body);
    QLinearGradient tin(body.topLeft(), body.bottomRight());
    tin.setColorAt(0, QColor(240, 240, 236));
    tin.setColorAt(1, QColor(150, 150, 146));
    painter.setBrush(tin);
    if (vertical) {
        painter.drawRect(QRectF(body.left(), body.top(), body.width(), end));
        painter.drawRect(QRectF(body.left(), body.bottom() - end, body.width(), end));
    } else {
        painter.drawRect(QRectF(body.left(), body.top(), end, body.height()));
        painter.drawRect(QRectF(body.right() - end, body.top(), end, body.height()));
    }
}

// A resistor network in a single-in-line package, standing on the board.
void paintResistorNetwork(QPainter &painter, const QRectF &body, const QString &marking)
{
    QLinearGradient coat(body.topLeft(), body.topRight());
    coat.setColorAt(0, QColor(236, 220, 120));
    coat.setColorAt(0.5, QColor(206, 184, 76));
    coat.setColorAt(1, QColor(150, 128, 44));
    painter.setPen(Qt::NoPen);
    painter.setBrush(coat);
    painter.drawRoundedRect(body, 2, 2);
    painter.setBrush(QColor(60, 50, 20));
    painter.drawEllipse(QPointF(body.center().x(), body.top() + 3), 1, 1);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(5);
    painter.setFont(font);
    painter.setPen(QColor(40, 34, 16));
    painter.save();
    painter.translate(body.center());
    painter.rotate(90);
    painter.drawText(QRectF(-body.height() / 2, -body.width() / 2, body.height(), body.width()), Qt::AlignCenter,
                     marking);
    painter.restore();
}

// Aluminium electrolytic capacitor seen from above.
void paintElectrolytic(QPainter &painter, const QPointF &centre, double radius)
{
    QRadialGradient sleeve(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    sleeve.setColorAt(0, QColor(40, 60, 120));
    sleeve.setColorAt(1, QColor(14, 22, 54));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sleeve);
    painter.drawEllipse(centre, radius, radius);
    // Polarity stripe on the sleeve.
    painter.setBrush(QColor(170, 180, 200));
    QPainterPath stripe;
    stripe.moveTo(centre);
    stripe.arcTo(QRectF(centre.x() - radius, centre.y() - radius, radius * 2, radius * 2), 200, 50);
    stripe.closeSubpath();
    QPainterPath inner;
    inner.addEllipse(centre, radius * 0.82, radius * 0.82);
    painter.drawPath(stripe.subtracted(inner));
    QRadialGradient top(centre - QPointF(radius * 0.35, radius * 0.35), radius);
    top.setColorAt(0, QColor(246, 246, 244));
    top.setColorAt(0.6, QColor(190, 192, 194));
    top.setColorAt(1, QColor(128, 130, 134));
    painter.setBrush(top);
    painter.drawEllipse(centre, radius * 0.8, radius * 0.8);
    painter.setPen(QPen(QColor(110, 112, 116), 0.9));
    painter.drawLine(centre + QPointF(-radius * 0.5, 0), centre + QPointF(radius * 0.5, 0));
    painter.drawLine(centre + QPointF(0, -radius * 0.5), centre + QPointF(0, radius * 0.5));
}

// Quartz crystal in an HC-49 can, lying on its side.
void paintCrystal(QPainter &painter, const QRectF &body)
{
    QLinearGradient can(body.topLeft(), body.topRight());
    can.setColorAt(0, QColor(150, 152, 150));
    can.setColorAt(0.35, QColor(246, 246, 240));
    can.setColorAt(1, QColor(110, 112, 110));
    painter.setPen(QPen(QColor(90, 92, 90), 0.6));
    painter.setBrush(can);
    painter.drawRoundedRect(body, body.width() / 2, body.width() / 2);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(5);
    painter.setFont(font);
    painter.setPen(QColor(60, 60, 60));
    painter.save();
    painter.translate(body.center());
    painter.rotate(90);
    painter.drawText(QRectF(-body.height() / 2, -body.width() / 2, body.height(), body.width()), Qt::AlignCenter,
                     QStringLiteral("33.000"));
    painter.restore();
}

// A surface-mount LED: white body, clear lens.
void paintLed(QPainter &painter, const QPointF &centre)
{
    const QRectF body(centre.x() - 3, centre.y() - 2, 6, 4);
    paintPad(painter, body.adjusted(-0.8, 0, 0.8, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(232, 232, 226));
    painter.drawRect(body.adjusted(1, 0, -1, 0));
    QRadialGradient lens(centre, 1.8);
    lens.setColorAt(0, QColor(255, 240, 200));
    lens.setColorAt(1, QColor(200, 170, 90));
    painter.setBrush(lens);
    painter.drawEllipse(centre, 1.5, 1.5);
}

// The serial number sticker.
void paintLabel(QPainter &painter, const QRectF &box)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(242, 240, 232));
    painter.drawRect(box);
    Random random(77);
    double x = box.left() + 3;
    while (x < box.right() - 4) {
        const double bar = 0.6 + random.uniform() * 1.2;
        painter.setBrush(QColor(24, 24, 26));
        painter.drawRect(QRectF(x, box.top() + 2, bar, box.height() - 8));
        x += bar + 0.6 + random.uniform() * 1.2;
    }
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(5);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 30));
    painter.drawText(QRectF(box.left(), box.bottom() - 6, box.width(), 6), Qt::AlignCenter,
                     QStringLiteral("S/N 3072-04190853"));
}

// Parts standing high above the board cast longer shadows than the flat ones.
void paintTallParts(QPainter &painter)
{
    paintHeader(painter, HeaderJ1);
    paintHeader(painter, HeaderJ2);
    paintHeader(painter, HeaderJ3);
    for (int i = 0; i < 3; ++i)
        paintResistorNetwork(painter, resistorNetwork(i), QStringLiteral("A103J"));
    paintElectrolytic(painter, QPointF(84, 122), 13);
    paintElectrolytic(painter, QPointF(128, 122), 10);
    paintCrystal(painter, QRectF(190, 196, 11, 36));
}

void paintFlatParts(QPainter &painter)
{
    paintQuadFlat(painter, BridgeChip, BridgePinsPerSide,
                  {QStringLiteral("Varnel"), QStringLiteral("VPB-9052"), QStringLiteral("0419 A2"),
                   QStringLiteral("TAIWAN")});
    const QStringList buffer = {QStringLiteral("74HCT541"), QStringLiteral("0417 DR")};
    for (const QRectF &chip : BufferChips)
        paintDualInline(painter, chip, 10, false, false, buffer, 8);
    paintDualInline(painter, QRectF(346, 238, 22, 16), 4, false, true, {QStringLiteral("93C46")}, 5);

    // Input conditioning between J2 and J3: line receivers and their pull-up networks.
    const QStringList receiver = {QStringLiteral("HC14"), QStringLiteral("0416")};
    for (int i = 0; i < 3; ++i) {
        paintDualInline(painter, receiverChip(i), 7, true, true, receiver, 6);
        paintChipPart(painter, QPointF(503, receiverChip(i).top() + 4), true, false);
    }

    paintLabel(painter, QRectF(470, 326, 66, 22));

    // Decoupling capacitors beside each chip, series resistors on the bus.
    for (int i = 0; i < 3; ++i)
        paintChipPart(painter, QPointF(340, 58 + i * 44), true, false);
    paintChipPart(painter, QPointF(244, 182), false, false);
    paintChipPart(painter, QPointF(324, 258), false, false);
    paintChipPart(painter, QPointF(206, 246), false, false);
    paintChipPart(painter, QPointF(206, 186), false, false);
    for (int i = 0; i < 6; ++i)
        paintChipPart(painter, QPointF(334 + i * 9, 278), true, true);
    for (int i = 0; i < 6; ++i)
        paintChipPart(painter, QPointF(76 + i * 11, 200), true, i % 2 == 0);
    for (int i = 0; i < 5; ++i)
        paintChipPart(painter, QPointF(386 + i * 9, 306), true, true);
    paintLed(painter, QPointF(120, 270));
    paintLed(painter, QPointF(136, 270));
    silkText(painter, QRectF(108, 276, 40, 8), QStringLiteral("PWR  ACT"), 5);
    paintDualInline(painter, QRectF(74, 226, 36, 18), 4, false, true, {QStringLiteral("LM1117"), QStringLiteral("3.3")}, 5);
}

// The rear bracket, seen almost edge on, with the screw tab folded outwards at the top.
void paintBracket(QPainter &painter)
{
    QPainterPath bracket;
    bracket.moveTo(4, 8);
    bracket.lineTo(40, 8);
    bracket.lineTo(40, 372);
    bracket.lineTo(36, 380);
    bracket.lineTo(36, 399);
    bracket.lineTo(30, 404);
    bracket.lineTo(28, 380);
    bracket.lineTo(24, 372);
    bracket.lineTo(24, 21);
    bracket.lineTo(4, 21);
    bracket.closeSubpath();
    QLinearGradient steel(QPointF(24, 0), QPointF(40, 0));
    steel.setColorAt(0, QColor(138, 142, 146));
    steel.setColorAt(0.12, QColor(204, 208, 212));
    steel.setColorAt(0.8, QColor(184, 188, 192));
    steel.setColorAt(1, QColor(124, 128, 132));
    painter.setPen(QPen(QColor(80, 82, 86), 0.7));
    painter.setBrush(steel);
    painter.drawPath(bracket);
    // Zinc plating: fine streaks along the strip.
    painter.save();
    painter.setClipPath(bracket);
    Random streaks(31);
    for (int i = 0; i < 90; ++i) {
        const double x = streaks.between(24, 40);
        const double y = streaks.between(10, 380);
        const bool light = streaks.uniform() < 0.5;
        painter.setPen(QPen(light ? QColor(255, 255, 255, 40) : QColor(60, 64, 70, 40), 0.5));
        painter.drawLine(QPointF(x, y), QPointF(x, y + streaks.between(20, 120)));
    }
    painter.restore();
    // The tab: lit from above, with the screw slot.
    QLinearGradient tab(QPointF(0, 8), QPointF(0, 21));
    tab.setColorAt(0, QColor(226, 228, 232));
    tab.setColorAt(1, QColor(140, 144, 148));
    painter.setBrush(tab);
    painter.drawRect(QRectF(4, 8, 20, 13));
    painter.setBrush(QColor(196, 192, 184));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(3, 12, 10, 5), 2.5, 2.5);
    // Fold line and the embossed rib of the bracket.
    painter.setPen(QPen(QColor(250, 250, 252, 200), 0.8));
    painter.drawLine(QPointF(29, 24), QPointF(29, 366));
    painter.setPen(QPen(QColor(90, 92, 96, 200), 0.8));
    painter.drawLine(QPointF(24.5, 21), QPointF(40, 21));
    // Fixing lugs holding the board, with their screws.
    for (const double y : {60.0, 300.0}) {
        QLinearGradient lug(QPointF(40, y), QPointF(58, y));
        lug.setColorAt(0, QColor(196, 200, 204));
        lug.setColorAt(1, QColor(132, 136, 140));
        painter.setPen(QPen(QColor(80, 82, 86), 0.6));
        painter.setBrush(lug);
        painter.drawRect(QRectF(40, y - 8, 14, 16));
        QRadialGradient head(QPointF(46, y - 1.5), 6);
        head.setColorAt(0, QColor(240, 240, 236));
        head.setColorAt(1, QColor(110, 112, 114));
        painter.setBrush(head);
        painter.drawEllipse(QPointF(47, y), 4.6, 4.6);
        painter.setPen(QPen(QColor(70, 72, 74), 1.0));
        painter.drawLine(QPointF(44.4, y), QPointF(49.6, y));
        painter.drawLine(QPointF(47, y - 2.6), QPointF(47, y + 2.6));
    }
}

QImage paintBackground()
{
    QImage background(PhotoWidth * Oversample, PhotoHeight * Oversample, QImage::Format_ARGB32_Premultiplied);
    const ValueNoise cloth(background.width(), background.height(), 120, 21);
    for (int y = 0; y < background.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(background.scanLine(y));
        for (int x = 0; x < background.width(); ++x) {
            const double shade = 0.95 + 0.05 * cloth.at(x, y);
            line[x] = qRgb(clampByte(222 * shade), clampByte(220 * shade), clampByte(214 * shade));
        }
    }
    return background;
}

// Daylight from the top left: brighter there, falling off towards the far corner, and the
// soft reflection that glossy solder mask shows.
void applyLighting(QImage &photo, const QImage &boardMask)
{
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        const auto *mask = reinterpret_cast<const QRgb *>(boardMask.constScanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const double u = double(x) / photo.width();
            const double v = double(y) / photo.height();
            const double falloff = 1.07 - 0.13 * (0.6 * u + 0.4 * v) - 0.08 * ((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5));
            const double band = std::exp(-std::pow((u * 0.8 + v * 0.6 - 0.62) / 0.16, 2));
            const double gloss = 26.0 * band * qAlpha(mask[x]) / 255.0;
            line[x] = qRgb(clampByte(qRed(line[x]) * falloff + gloss), clampByte(qGreen(line[x]) * falloff + gloss),
                           clampByte(qBlue(line[x]) * falloff + gloss * 0.9));
        }
    }
}

// Sensor grain: mostly in brightness, a little in colour.
void addGrain(QImage &photo)
{
    Random random(2024);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const double luma = random.gaussian() * 2.6;
            line[x] = qRgb(clampByte(qRed(line[x]) + luma + random.gaussian() * 1.1),
                           clampByte(qGreen(line[x]) + luma + random.gaussian() * 0.8),
                           clampByte(qBlue(line[x]) + luma + random.gaussian() * 1.3));
        }
    }
}

QImage paintPhoto()
{
    const QPainterPath outline = boardOutline();

    QImage board = newLayer();
    paintLaminate(board, outline);
    {
        QPainter painter;
        beginPainting(painter, board);
        painter.setClipPath(outline);
        paintTraces(painter);
        paintSilkscreen(painter);
        paintEdgeConnector(painter);
        paintMountingHoles(painter);
        // The milled edge shows the pale glass fibre.
        painter.setClipping(false);
        painter.setPen(QPen(QColor(170, 190, 150, 150), 0.8));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
    }

    QImage flatParts = newLayer();
    {
        QPainter painter;
        beginPainting(painter, flatParts);
        paintFlatParts(painter);
    }
    QImage tallParts = newLayer();
    {
        QPainter painter;
        beginPainting(painter, tallParts);
        paintTallParts(painter);
    }
    QImage bracket = newLayer();
    {
        QPainter painter;
        beginPainting(painter, bracket);
        paintBracket(painter);
    }

    QImage cardAndBracket = board;
    {
        QPainter painter(&cardAndBracket);
        painter.drawImage(0, 0, flatParts);
        painter.drawImage(0, 0, tallParts);
        painter.drawImage(0, 0, bracket);
    }

    QImage photo = paintBackground();
    {
        QPainter painter(&photo);
        painter.drawImage(QPointF(5 * Oversample, 6 * Oversample), shadowOf(cardAndBracket, 7 * Oversample, 0.45));
        painter.drawImage(0, 0, board);
        painter.drawImage(QPointF(1.6 * Oversample, 2.0 * Oversample), shadowOf(flatParts, 2 * Oversample, 0.6));
        painter.drawImage(0, 0, flatParts);
        painter.drawImage(QPointF(3.5 * Oversample, 4.5 * Oversample), shadowOf(tallParts, 4 * Oversample, 0.6));
        painter.drawImage(0, 0, tallParts);
        painter.drawImage(QPointF(2.0 * Oversample, 2.0 * Oversample), shadowOf(bracket, 3 * Oversample, 0.5));
        painter.drawImage(0, 0, bracket);
    }
    QImage small = photo.scaled(PhotoWidth, PhotoHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    const QImage smallMask = board.scaled(PhotoWidth, PhotoHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    applyLighting(small, smallMask);
    addGrain(small);
    return small;
}

// ---------------------------------------------------------------------------------------------
// JPEG output

QByteArray encodeJpeg(const QImage &image, int quality)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors); // a failure here is a broken installation: libjpeg exits
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_YCbCr);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = FALSE;
    info.dct_method = JDCT_ISLOW;
    info.write_JFIF_header = TRUE;
    info.JFIF_major_version = 1;
    info.JFIF_minor_version = 1;
    info.density_unit = 1;
    info.X_density = 72;
    info.Y_density = 72;
    info.comp_info[0].h_samp_factor = 2;
    info.comp_info[0].v_samp_factor = 2;
    for (int c = 1; c < 3; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }

    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(image.width()) * 3);
    while (info.next_scanline < info.image_height) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(int(info.next_scanline)));
        for (int x = 0; x < image.width(); ++x) {
            row[size_t(x) * 3] = uchar(qRed(pixels[x]));
            row[size_t(x) * 3 + 1] = uchar(qGreen(pixels[x]));
            row[size_t(x) * 3 + 2] = uchar(qBlue(pixels[x]));
        }
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray encoded(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return encoded;
}

// The quality whose file comes closest to the size of the photograph this one replaces.
QByteArray encodeNearTargetSize(const QImage &image, int *chosenQuality)
{
    QByteArray best;
    for (int quality = 50; quality <= 98; ++quality) {
        QByteArray candidate = encodeJpeg(image, quality);
        const auto distance = [](const QByteArray &data) {
            return std::abs(double(data.size()) - double(TargetFileSize));
        };
        if (best.isEmpty() || distance(candidate) < distance(best)) {
            best = candidate;
            *chosenQuality = quality;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------------------
// The icon: one 32 x 32 image in the 16 standard colours, with an AND mask for transparency.

const QRgb IconPalette[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

QImage paintIcon()
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setPen(Qt::NoPen);
    // Bracket on the left, board, fingers at the bottom.
    painter.fillRect(QRect(1, 3, 3, 27), QColor(192, 192, 192));
    painter.fillRect(QRect(0, 3, 2, 2), QColor(192, 192, 192));
    painter.fillRect(QRect(4, 6, 27, 19), QColor(0, 128, 0));
    painter.fillRect(QRect(11, 25, 16, 3), QColor(0, 128, 0));
    for (int x = 12; x < 26; x += 2)
        painter.fillRect(QRect(x, 25, 1, 3), QColor(255, 255, 0));
    // Chips and headers.
    painter.fillRect(QRect(7, 9, 6, 4), QColor(0, 0, 0));
    painter.fillRect(QRect(7, 15, 6, 4), QColor(0, 0, 0));
    painter.fillRect(QRect(15, 10, 3, 13), QColor(0, 0, 0));
    painter.fillRect(QRect(21, 8, 3, 15), QColor(0, 0, 0));
    painter.fillRect(QRect(26, 8, 3, 15), QColor(0, 0, 0));
    for (int y = 11; y < 22; y += 2) {
        painter.fillRect(QRect(16, y, 1, 1), QColor(255, 255, 0));
        painter.fillRect(QRect(22, y, 1, 1), QColor(255, 255, 0));
        painter.fillRect(QRect(27, y, 1, 1), QColor(255, 255, 0));
    }
    painter.fillRect(QRect(7, 21, 5, 1), QColor(255, 255, 255));
    painter.end();
    return icon;
}

int nearestPaletteIndex(QRgb colour)
{
    int best = 0;
    int bestDistance = INT32_MAX;
    for (int i = 0; i < 16; ++i) {
        const int dr = qRed(colour) - qRed(IconPalette[i]);
        const int dg = qGreen(colour) - qGreen(IconPalette[i]);
        const int db = qBlue(colour) - qBlue(IconPalette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

class LittleEndianWriter
{
public:
    void u8(unsigned value) { m_data.append(char(value & 0xff)); }
    void u16(unsigned value)
    {
        u8(value);
        u8(value >> 8);
    }
    void u32(uint32_t value)
    {
        u16(value & 0xffff);
        u16(value >> 16);
    }
    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};

QByteArray encodeIcon(const QImage &icon)
{
    constexpr int Size = 32;
    constexpr int HeaderSize = 40;
    constexpr int PaletteSize = 16 * 4;
    constexpr int XorRowBytes = Size / 2;      // 4 bits a pixel, already a multiple of 4
    constexpr int AndRowBytes = Size / 8;      // 1 bit a pixel, already a multiple of 4
    constexpr int ImageBytes = HeaderSize + PaletteSize + (XorRowBytes + AndRowBytes) * Size;
    constexpr int DirectorySize = 6 + 16;

    LittleEndianWriter out;
    // ICONDIR
    out.u16(0);
    out.u16(1);
    out.u16(1);
    // ICONDIRENTRY
    out.u8(Size);
    out.u8(Size);
    out.u8(16);
    out.u8(0);
    out.u16(1);
    out.u16(4);
    out.u32(ImageBytes);
    out.u32(DirectorySize);
    // BITMAPINFOHEADER: the height counts the colour image and the mask.
    out.u32(HeaderSize);
    out.u32(Size);
    out.u32(Size * 2);
    out.u16(1);
    out.u16(4);
    out.u32(0);
    out.u32((XorRowBytes + AndRowBytes) * Size);
    out.u32(0);
    out.u32(0);
    out.u32(16);
    out.u32(0);
    for (const QRgb colour : IconPalette) {
        out.u8(qBlue(colour));
        out.u8(qGreen(colour));
        out.u8(qRed(colour));
        out.u8(0);
    }
    // Rows bottom up; transparent pixels are black in the colour image and set in the mask.
    for (int y = Size - 1; y >= 0; --y) {
        for (int x = 0; x < Size; x += 2) {
            const auto index = [&](int px) {
                const QRgb colour = icon.pixel(px, y);
                return qAlpha(colour) < 128 ? 0 : nearestPaletteIndex(colour);
            };
            out.u8(unsigned(index(x) << 4 | index(x + 1)));
        }
    }
    for (int y = Size - 1; y >= 0; --y) {
        for (int byte = 0; byte < AndRowBytes; ++byte) {
            unsigned bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (qAlpha(icon.pixel(byte * 8 + bit, y)) < 128)
                    bits |= 0x80u >> bit;
            }
            out.u8(bits);
        }
    }
    return out.data();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.flush()) {
        QTextStream(stderr) << path << ": cannot write: " << file.errorString() << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        QTextStream(stderr) << "usage: makeboardphoto <output.jpg> <output.ico>\n";
        return 2;
    }

    int quality = 0;
    const QByteArray photo = encodeNearTargetSize(paintPhoto(), &quality);
    if (!writeFile(arguments.at(1), photo))
        return 1;
    const QByteArray icon = encodeIcon(paintIcon());
    if (!writeFile(arguments.at(2), icon))
        return 1;
    QTextStream(stdout) << arguments.at(1) << ": " << photo.size() << " bytes at quality " << quality << '\n'
                        << arguments.at(2) << ": " << icon.size() << " bytes\n";
    return 0;
}
