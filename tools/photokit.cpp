// The painting and encoding that the photographs of all cards share.

#include "photokit.h"

#include <QFile>
#include <QFont>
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

namespace photo {

int clampByte(double value)
{
    return std::clamp(int(std::lround(value)), 0, 255);
}

namespace {

// Shared by both gradient helpers. Stops are applied in the order given.
template<typename Gradient>
Gradient withStops(Gradient gradient, std::initializer_list<Stop> stops)
{
    for (const Stop &stop : stops)
        gradient.setColorAt(stop.at, stop.colour);
    return gradient;
}

} // namespace

QLinearGradient linearGradient(const QPointF &from, const QPointF &to, std::initializer_list<Stop> stops)
{
    return withStops(QLinearGradient(from, to), stops);
}

QRadialGradient radialGradient(const QPointF &centre, double radius, std::initializer_list<Stop> stops)
{
    return withStops(QRadialGradient(centre, radius), stops);
}

// Uses a pixel size rather than a point size, so text is measured in photograph units. The
// painter's Oversample scale then enlarges it together with everything else.
QFont printFont(const QString &family, int pixelSize, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Every layer has the same oversampled size, so layers composite at (0, 0), shadows can be offset,
// and the mask and lighting code can index their scan lines alike. The transparent fill matters
// because shadowOf and the compositing read the alpha.
QImage newLayer()
{
    QImage layer(PhotoWidth * Oversample, PhotoHeight * Oversample, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
}

// A painter working in photograph coordinates on an oversampled layer.
void beginPainting(QPainter &painter, QImage &layer)
{
    // After the scale, one photograph unit covers Oversample pixels, so all drawing code can use
    // photograph coordinates.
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
    // Only the coverage is kept, as floats from 0 to 1 in row-major order.
    std::vector<float> alpha(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        for (int x = 0; x < width; ++x)
            alpha[size_t(y) * size_t(width) + size_t(x)] = qAlpha(line[x]) / 255.0f;
    }
    std::vector<float> scratch(alpha.size());
    // One box blur along one axis: count samples per line, stride elements apart, over lines lines
    // that start lineStride apart. A running sum over a window of 2*radius+1 samples is updated by
    // one entering and one leaving sample per step. Indices are clamped, so edge samples repeat.
    // With radius 2 the first output is (3*a0 + a1 + a2) / 5.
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
        // The blurred values become alpha for the next pass. scratch then holds stale data, but
        // the next pass overwrites all of it.
        alpha.swap(scratch);
    };
    // The horizontal pass runs along rows (stride 1); the vertical pass runs along columns (stride
    // width). Three rounds of both are applied.
    for (int pass = 0; pass < 3; ++pass) {
        blurPass(width, 1, height, width);
        blurPass(height, width, width, 1);
    }
    // Black with scaled alpha is a valid premultiplied pixel, because every colour channel is 0
    // and so never exceeds alpha.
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
    // The board is a rounded rectangle united with the connector tab. The tab's two bottom corners
    // are cut 4 units on each side, and the notch is then removed.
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
    // The notch rectangle reaches 1 unit past Board's right and bottom edges, so the subtraction
    // cuts cleanly through the edge and leaves no sliver.
    notch.addRect(QRectF(Board.right() - 9, Board.bottom() - 14, 10, 15));
    return outline.subtracted(notch);
}

// The radius 4.2 matches the inner circle of the annulus in paintMountingHoles, so the plated ring
// and the hole through the laminate line up.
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
    // The mask is painted white inside the outline minus the holes. Its antialiased alpha then
    // gives the coverage of each pixel.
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
            // Pixels outside the board are skipped and stay transparent.
            if (a == 0)
                continue;
            // Glass weave: a faint cross-hatch only visible up close.
            const double weave = 0.5 + 0.5 * std::sin(x * 0.55) * std::sin(y * 0.55);
            // The base shade is 0.86, varied by the two noise fields, the weave and the grain. The
            // weave term itself lies between 0 and 1, because the product of the two sines lies
            // between -1 and 1.
            const double shade = 0.86 + 0.16 * broad.at(x, y) + 0.07 * medium.at(x, y) + 0.035 * weave
                                 + 0.025 * grain.gaussian();
            const double r = 24 * shade, g = 98 * shade, b = 52 * shade;
            // The layer is premultiplied, so each channel is scaled by coverage. For example, with
            // shade 1 at an edge pixel of alpha 128, red is 24*128/255 ≈ 12 and green is
            // 98*128/255 ≈ 49.
            line[x] = qRgba(clampByte(r * a / 255), clampByte(g * a / 255), clampByte(b * a / 255), a);
        }
    }
}


// Copper under the mask shows as slightly lighter green lines, with a dark clearance where
// they run through a copper pour.
void strokeTrace(QPainter &painter, const QPolygonF &points, double width)
{
    // Three strokes are drawn in order. A stroke in Laminate colour, 0.8 wider on each side, cuts
    // the clearance into any pour beneath. The copper stroke follows. Last, a narrow highlight is
    // shifted up and left by 0.3 of the width.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Laminate, width + 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points);
    painter.setPen(QPen(CopperUnderMask, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points);
    // The raised edge of the trace catches the light on one side.
    painter.setPen(QPen(QColor(100, 176, 104, 60), width * 0.35, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points.translated(-width * 0.3, -width * 0.3));
}

// A Laminate disc 0.9 wider than the via cuts its clearance. The tinned ring is lit from the upper
// left, and a dark disc of 0.45 radius forms the drilled hole.
void paintVia(QPainter &painter, const QPointF &centre, double radius)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Laminate);
    painter.drawEllipse(centre, radius + 0.9, radius + 0.9);
    const QRadialGradient tin = radialGradient(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.4,
                                               {{0, QColor(232, 228, 206)}, {1, QColor(150, 146, 124)}});
    painter.setBrush(tin);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor(30, 32, 26));
    painter.drawEllipse(centre, radius * 0.45, radius * 0.45);
}

// Pads for a two-terminal surface-mount part, tinned.
void paintPad(QPainter &painter, const QRectF &pad)
{
    const QLinearGradient tin = linearGradient(pad.topLeft(), pad.bottomRight(),
                                               {{0, QColor(226, 222, 200)}, {1, QColor(160, 156, 136)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(tin);
    painter.drawRect(pad);
}

// Cuts every corner of a route at 45 degrees, the way boards are routed.
QPolygonF chamfered(const QPolygonF &corners, double cut)
{
    // Each interior corner is replaced by two points, c before and c after it along the adjoining
    // segments. c is capped at half of each segment, so neighbouring cuts never overlap. Example:
    // (0,0),(10,0),(10,10) with cut 6 gives c = 5 and the route (0,0),(5,0),(10,5),(10,10). The
    // first and last points are kept as they are, and corners is expected to be non-empty.
    QPolygonF route;
    route << corners.first();
    for (int i = 1; i + 1 < corners.size(); ++i) {
        const QPointF in = corners[i] - corners[i - 1];
        const QPointF out = corners[i + 1] - corners[i];
        const double inLength = std::hypot(in.x(), in.y());
        const double outLength = std::hypot(out.x(), out.y());
        const double c = std::min({cut, inLength / 2, outLength / 2});
        // A zero-length segment makes c zero, so the corner is kept and there is no division by a
        // zero length.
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
    // The diagonal covers the same distance in x as the rise, which makes it 45 degrees. Example:
    // from (0,0) to (50,10) with turnX 20 gives (0,0),(20,0),(30,10),(50,10).
    const double rise = std::abs(to.y() - from.y());
    const double direction = to.x() > from.x() ? 1 : -1;
    return QPolygonF({from, QPointF(turnX, from.y()), QPointF(turnX + direction * rise, to.y()), to});
}

// From a point, vertically to the height where a 45 degree run reaches the target's x at
// level, then vertically on to the target.
QPolygonF verticalJog(QPointF from, QPointF to, double level)
{
    // Example: from (0,0) to (10,50) with level 30 gives a run of 10 and the points
    // (0,0),(0,20),(10,30),(10,50).
    const double run = std::abs(to.x() - from.x());
    const double direction = to.y() > from.y() ? 1 : -1;
    return QPolygonF({from, QPointF(from.x(), level - direction * run), QPointF(to.x(), level), to});
}

// The 3.3 V and 5 V keys leave two contact places free each.
double fingerCentre(int contact)
{
    // Contacts are counted from 0. From contact 11 on, positions move two pitches further; from 49
    // on, four. Contact 11 therefore sits at place 13. paintEdgeConnector cuts its slots into
    // these free places, after contacts 10 and 48.
    const int skipped = (contact >= 11 ? 2 : 0) + (contact >= 49 ? 2 : 0);
    return ConnectorTab.left() + 6 + (contact + skipped) * FingerPitch + FingerPitch * 0.33;
}

double fingerTop()
{
    // Must stay equal to top in paintEdgeConnector, which computes the same value, or the traces
    // would not meet the fingers.
    return ConnectorTab.top() + 20;
}

void paintContactToVia(QPainter &painter, int contact)
{
    const double x = fingerCentre(contact);
    // Vias are staggered 8, 13 or 18 units above the finger top by contact % 3, so vias of
    // neighbouring contacts do not collide. Every fifth contact gets a wider trace.
    const double viaY = fingerTop() - 8 - (contact % 3) * 5;
    strokeTrace(painter, QPolygonF({QPointF(x, fingerTop() + 3), QPointF(x, viaY)}), contact % 5 == 0 ? 1.8 : 1.0);
    paintVia(painter, QPointF(x, viaY), 1.4);
}

void paintGroundPours(QPainter &painter, const std::vector<QPolygonF> &pours)
{
    // Ground pours fill the free areas; traces and vias cut their clearances into them.
    painter.setPen(Qt::NoPen);
    // Pours are filled in one colour. Clearances appear only where traces or vias are painted over
    // them afterwards.
    painter.setBrush(QColor(33, 110, 56));
    for (const QPolygonF &pour : pours)
        painter.drawPolygon(chamfered(pour, 6));
}

void scatterVias(QPainter &painter, uint64_t seed, int count, const QRectF &area, const QRectF &keepOut)
{
    Random scatter(seed);
    // A spot that falls inside keepOut is dropped rather than redrawn, so count is only an upper
    // limit on the number of vias.
    for (int i = 0; i < count; ++i) {
        const QPointF spot(scatter.between(area.left(), area.right()), scatter.between(area.top(), area.bottom()));
        if (keepOut.contains(spot))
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
        const QLinearGradient gold =
            linearGradient(finger.topLeft(), finger.topRight(),
                           {{0, QColor(250, 222, 130)}, {0.45, QColor(224, 178, 72)}, {1, QColor(156, 112, 34)}});
        painter.setPen(Qt::NoPen);
        painter.setBrush(gold);
        painter.drawRoundedRect(finger, 0.5, 0.5);
        painter.setBrush(QColor(255, 245, 205, 120));
        // A thin pale stripe near each finger's left edge gives the gold its highlight.
        painter.drawRect(QRectF(finger.left() + 0.3, top + 3, 0.6, finger.height() - 8));
    }
    // The key slots are cut through the board.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setBrush(Qt::black);
    for (const int before : {10, 48}) {
        const double slotLeft = fingerCentre(before) + fingerWidth / 2 + 1.5;
        const double slotRight = fingerCentre(before + 1) - fingerWidth / 2 - 1.5;
        const double radius = (slotRight - slotLeft) / 2;
        // The rectangle runs 6 units past the tab's bottom edge, so the slot is open there. The
        // circle rounds its inner end.
        painter.drawRect(QRectF(slotLeft, ConnectorTab.bottom() - 24, slotRight - slotLeft, 30));
        painter.drawEllipse(QPointF(slotLeft + radius, ConnectorTab.bottom() - 24), radius, radius);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void paintMountingHoles(QPainter &painter)
{
    for (const QPointF &centre : MountingHoles) {
        const QRadialGradient ring = radialGradient(centre - QPointF(1.5, 1.5), 9,
                                                    {{0, QColor(238, 220, 150)}, {1, QColor(170, 136, 60)}});
        painter.setPen(Qt::NoPen);
        painter.setBrush(ring);
        // QPainterPath fills with the odd-even rule by default, so the inner circle stays an open
        // hole inside the plated ring.
        QPainterPath annulus;
        annulus.addEllipse(centre, 7, 7);
        annulus.addEllipse(centre, 4.2, 4.2);
        painter.drawPath(annulus);
    }
}

void silkText(QPainter &painter, const QRectF &box, const QString &text, int pixelSize, bool bold,
              Qt::Alignment alignment, double rotation)
{
    // save and restore keep this call's font, pen and transform from reaching the caller.
    painter.save();
    painter.setFont(printFont(QStringLiteral("DejaVu Sans Condensed"), pixelSize, bold));
    painter.setPen(Silkscreen);
    if (rotation != 0) {
        painter.translate(box.center());
        painter.rotate(rotation);
        // With a rotation, the box is drawn about its centre with width and height swapped.
        // Rotated by 90 degrees, the text then fills the same area as the unrotated box.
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

void silkMakerLogo(QPainter &painter, const QPointF &at)
{
    // Changes the painter's font and pen without restoring them.
    painter.setFont(printFont(QStringLiteral("DejaVu Sans"), 17, true, true));
    painter.setPen(Silkscreen);
    painter.drawText(QRectF(at.x(), at.y(), 90, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Varnel"));
    painter.setPen(QPen(Silkscreen, 1.2));
    painter.drawLine(at + QPointF(1, 23), at + QPointF(70, 23));
}

void silkApprovalMarks(QPainter &painter, const QPointF &rating, const QPointF &ce)
{
    const QRectF box(rating, QSizeF(40, 11));
    painter.setPen(QPen(Silkscreen, 0.9));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 2, 2);
    silkText(painter, box, QStringLiteral("94V-0"), 7);
    silkText(painter, QRectF(ce, QSizeF(30, 14)), QStringLiteral("CE"), 12, true);
}

// A plastic package with leads along its two long sides.
void paintDualInline(QPainter &painter, const QRectF &body, int pinsPerSide, bool vertical, bool gullWing,
                     const QStringList &marking, int markingSize)
{
    // Leads are centred in equal slots along the long side. Example: a length of 40 with 8 pins
    // gives pitch 5 and leads at 2.5, 7.5, … 37.5. Each lead lies outside the body, and gull-wing
    // leads are drawn over a slightly larger tinned pad.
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
            const QLinearGradient metal = linearGradient(lead.topLeft(), lead.bottomRight(),
                                                         {{0, QColor(236, 236, 230)}, {1, QColor(128, 128, 124)}});
            painter.setPen(Qt::NoPen);
            painter.setBrush(metal);
            painter.drawRect(lead);
        }
    }
    const QLinearGradient plastic = linearGradient(body.topLeft(), body.bottomRight(),
                                                   {{0, QColor(48, 48, 50)}, {1, QColor(18, 18, 20)}});
    painter.setBrush(plastic);
    painter.drawRoundedRect(body, 0.8, 0.8);
    painter.setPen(QPen(QColor(96, 96, 98, 160), 0.6));
    painter.drawLine(body.topLeft() + QPointF(0.5, 0.5), body.topRight() + QPointF(-0.5, 0.5));
    painter.drawLine(body.topLeft() + QPointF(0.5, 0.5), body.bottomLeft() + QPointF(0.5, -0.5));
    // Pin 1 dimple.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(12, 12, 13));
    painter.drawEllipse(body.topLeft() + QPointF(3, 3), 1.3, 1.3);
    // On a through-hole package the notch is a half-disc, centred on the pin-1 edge.
    if (!gullWing) {
        // The notch at the pin 1 end of a DIP.
        const QPointF notch = vertical ? QPointF(body.center().x(), body.top()) : QPointF(body.left(), body.center().y());
        painter.drawEllipse(notch, 2.2, 2.2);
    }

    painter.setFont(printFont(QStringLiteral("DejaVu Sans Condensed"), markingSize));
    painter.setPen(ChipMarking);
    painter.save();
    painter.translate(body.center());
    // The text box is centred on the origin. When vertical, it is rotated 90 degrees with its
    // sides swapped, so the marking runs along the long axis.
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
    // The pitch leaves one empty pitch at each end. Example: width 60 with 10 pins gives pitch 5,
    // the first lead at 7.5 and the last at 52.5. The same pitch from the width is used on the
    // left and right sides.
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
            const QLinearGradient metal = linearGradient(l.topLeft(), l.bottomRight(),
                                                         {{0, QColor(238, 236, 226)}, {1, QColor(140, 138, 128)}});
            painter.setBrush(metal);
            painter.drawRect(l);
        }
    }
    const QLinearGradient plastic = linearGradient(body.topLeft(), body.bottomRight(),
                                                   {{0, QColor(50, 50, 52)}, {1, QColor(20, 20, 22)}});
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

    painter.setFont(printFont(QStringLiteral("DejaVu Sans"), 9, true, true));
    painter.setPen(ChipMarking);
    // value(0) gives an empty string for an empty marking. The first line is bold italic, and the
    // remaining lines are smaller below it.
    painter.drawText(body.adjusted(0, 10, 0, 0), Qt::AlignHCenter | Qt::AlignTop, marking.value(0));
    painter.setFont(printFont(QStringLiteral("DejaVu Sans Condensed"), 7));
    painter.drawText(body.adjusted(0, 24, 0, 0), Qt::AlignHCenter | Qt::AlignTop, marking.mid(1).join(QLatin1Char('\n')));
}

// Surface-mount resistor (black with a code) or capacitor (tan), with tinned ends.
void paintChipPart(QPainter &painter, const QPointF &centre, bool vertical, bool resistor)
{
    const double length = 6.0, width = 3.2, end = 1.3;
    const QRectF body = vertical ? QRectF(centre.x() - width / 2, centre.y() - length / 2, width, length)
                                 : QRectF(centre.x() - length / 2, centre.y() - width / 2, length, width);
    // The pad is 0.8 larger than the body on every side, so tin shows around the part.
    paintPad(painter, body.adjusted(-0.8, -0.8, 0.8, 0.8));
    const QLinearGradient fill = resistor ? linearGradient(body.topLeft(), body.bottomRight(),
                                                          {{0, QColor(52, 52, 50)}, {1, QColor(22, 22, 22)}})
                                          : linearGradient(body.topLeft(), body.bottomRight(),
                                                          {{0, QColor(196, 160, 112)}, {1, QColor(132, 100, 62)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRect(body);
    const QLinearGradient tin = linearGradient(body.topLeft(), body.bottomRight(),
                                               {{0, QColor(240, 240, 236)}, {1, QColor(150, 150, 146)}});
    painter.setBrush(tin);
    // The tinned ends are at the two ends of the long axis, which is the y axis when vertical.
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
    const QLinearGradient coat =
        linearGradient(body.topLeft(), body.topRight(),
                       {{0, QColor(236, 220, 120)}, {0.5, QColor(206, 184, 76)}, {1, QColor(150, 128, 44)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(coat);
    painter.drawRoundedRect(body, 2, 2);
    painter.setBrush(QColor(60, 50, 20));
    painter.drawEllipse(QPointF(body.center().x(), body.top() + 3), 1, 1);
    painter.setFont(printFont(QStringLiteral("DejaVu Sans Condensed"), 5));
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
    const QRadialGradient sleeve = radialGradient(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3,
                                                  {{0, QColor(40, 60, 120)}, {1, QColor(14, 22, 54)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(sleeve);
    painter.drawEllipse(centre, radius, radius);
    // Polarity stripe on the sleeve.
    painter.setBrush(QColor(170, 180, 200));
    QPainterPath stripe;
    stripe.moveTo(centre);
    // A 50-degree pie wedge minus the inner disc of 0.82 radius leaves the stripe only on the ring
    // of the sleeve. The top disc of 0.8 radius then covers the middle.
    stripe.arcTo(QRectF(centre.x() - radius, centre.y() - radius, radius * 2, radius * 2), 200, 50);
    stripe.closeSubpath();
    QPainterPath inner;
    inner.addEllipse(centre, radius * 0.82, radius * 0.82);
    painter.drawPath(stripe.subtracted(inner));
    const QRadialGradient top =
        radialGradient(centre - QPointF(radius * 0.35, radius * 0.35), radius,
                       {{0, QColor(246, 246, 244)}, {0.6, QColor(190, 192, 194)}, {1, QColor(128, 130, 134)}});
    painter.setBrush(top);
    painter.drawEllipse(centre, radius * 0.8, radius * 0.8);
    painter.setPen(QPen(QColor(110, 112, 116), 0.9));
    painter.drawLine(centre + QPointF(-radius * 0.5, 0), centre + QPointF(radius * 0.5, 0));
    painter.drawLine(centre + QPointF(0, -radius * 0.5), centre + QPointF(0, radius * 0.5));
}

// Quartz crystal in an HC-49 can, lying on its side.
void paintCrystal(QPainter &painter, const QRectF &body)
{
    const QLinearGradient can =
        linearGradient(body.topLeft(), body.topRight(),
                       {{0, QColor(150, 152, 150)}, {0.35, QColor(246, 246, 240)}, {1, QColor(110, 112, 110)}});
    painter.setPen(QPen(QColor(90, 92, 90), 0.6));
    painter.setBrush(can);
    // A corner radius of half the width rounds both short ends fully.
    painter.drawRoundedRect(body, body.width() / 2, body.width() / 2);
    painter.setFont(printFont(QStringLiteral("DejaVu Sans Condensed"), 5));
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
    // The pad is widened by 0.8 at the left and right only, where the LED's terminals are.
    paintPad(painter, body.adjusted(-0.8, 0, 0.8, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(232, 232, 226));
    painter.drawRect(body.adjusted(1, 0, -1, 0));
    const QRadialGradient lens = radialGradient(centre, 1.8, {{0, QColor(255, 240, 200)}, {1, QColor(200, 170, 90)}});
    painter.setBrush(lens);
    painter.drawEllipse(centre, 1.5, 1.5);
}

// The serial number sticker.
void paintLabel(QPainter &painter, const QRectF &box, const QString &serial)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(242, 240, 232));
    painter.drawRect(box);
    // A new Random is made on each call with the same argument, so bar widths and gaps are drawn
    // afresh from it for every label.
    Random random(77);
    double x = box.left() + 3;
    while (x < box.right() - 4) {
        const double bar = 0.6 + random.uniform() * 1.2;
        painter.setBrush(QColor(24, 24, 26));
        painter.drawRect(QRectF(x, box.top() + 2, bar, box.height() - 8));
        x += bar + 0.6 + random.uniform() * 1.2;
    }
    painter.setFont(printFont(QStringLiteral("DejaVu Sans Mono"), 5));
    painter.setPen(QColor(30, 30, 30));
    painter.drawText(QRectF(box.left(), box.bottom() - 6, box.width(), 6), Qt::AlignCenter, serial);
}

// ---------------------------------------------------------------------------------------------
// A card's lists of parts

namespace {

// One painter for each kind of part, chosen by the part's type.
struct PartPainter
{
    // Holds a reference, so the visitor must not outlive the painter it was given.
    QPainter &painter;

    void operator()(const part::Text &text) const
    {
        silkText(painter, text.box, text.text, text.pixelSize, text.bold, text.alignment);
    }
    void operator()(const part::Outline &outline) const { silkOutline(painter, outline.box); }
    void operator()(const part::Marker &marker) const
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Silkscreen);
        painter.drawPolygon(marker.shape);
    }
    void operator()(const part::Line &line) const
    {
        painter.setPen(QPen(Silkscreen, line.width, line.style));
        painter.drawLine(line.line);
    }
    void operator()(const part::MakerLogo &logo) const { silkMakerLogo(painter, logo.at); }
    void operator()(const part::ApprovalMarks &marks) const { silkApprovalMarks(painter, marks.rating, marks.ce); }
    void operator()(const part::DualInline &chip) const
    {
        paintDualInline(painter, chip.body, chip.pinsPerSide, chip.vertical, chip.gullWing, chip.marking,
                        chip.markingSize);
    }
    void operator()(const part::QuadFlat &chip) const { paintQuadFlat(painter, chip.body, chip.pinsPerSide, chip.marking); }
    void operator()(const part::ChipRow &row) const
    {
        for (int i = 0; i < row.count; ++i) {
            // Alternating rows start with a resistor: even positions are resistors and odd
            // positions are capacitors. Part i is placed at first + step * i.
            const bool resistor = row.kind == part::ChipRow::Resistors
                                  || (row.kind == part::ChipRow::Alternating && i % 2 == 0);
            paintChipPart(painter, row.first + row.step * i, row.vertical, resistor);
        }
    }
    void operator()(const part::ResistorNetwork &network) const
    {
        paintResistorNetwork(painter, network.body, network.marking);
    }
    void operator()(const part::Electrolytic &capacitor) const
    {
        paintElectrolytic(painter, capacitor.centre, capacitor.radius);
    }
    void operator()(const part::Crystal &crystal) const { paintCrystal(painter, crystal.body); }
    void operator()(const part::Led &led) const { paintLed(painter, led.centre); }
    void operator()(const part::Label &label) const { paintLabel(painter, label.box, label.serial); }
    // A drawn part carries its own paint function, which receives the painter and the part's body.
    void operator()(const part::Drawn &drawn) const { drawn.paint(painter, drawn.body); }
};

} // namespace

// Parts are painted in vector order, so a later part covers an earlier one where they overlap.
void paintParts(QPainter &painter, const std::vector<Part> &parts)
{
    const PartPainter paint{painter};
    for (const Part &one : parts)
        std::visit(paint, one);
}

// Parts standing high above the board cast longer shadows than the flat ones.
void paintBracket(QPainter &painter)
{
    // The bracket uses fixed photograph coordinates that do not depend on Board.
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
    const QLinearGradient steel =
        linearGradient(QPointF(24, 0), QPointF(40, 0),
                       {{0, QColor(138, 142, 146)},
                        {0.12, QColor(204, 208, 212)},
                        {0.8, QColor(184, 188, 192)},
                        {1, QColor(124, 128, 132)}});
    painter.setPen(QPen(QColor(80, 82, 86), 0.7));
    painter.setBrush(steel);
    painter.drawPath(bracket);
    // Zinc plating: fine streaks along the strip.
    painter.save();
    // The streaks are clipped to the bracket. restore removes the clip before the tab and lugs are
    // drawn.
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
    const QLinearGradient tab = linearGradient(QPointF(0, 8), QPointF(0, 21),
                                               {{0, QColor(226, 228, 232)}, {1, QColor(140, 144, 148)}});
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
        const QLinearGradient lug = linearGradient(QPointF(40, y), QPointF(58, y),
                                                   {{0, QColor(196, 200, 204)}, {1, QColor(132, 136, 140)}});
        painter.setPen(QPen(QColor(80, 82, 86), 0.6));
        painter.setBrush(lug);
        painter.drawRect(QRectF(40, y - 8, 14, 16));
        const QRadialGradient head = radialGradient(QPointF(46, y - 1.5), 6,
                                                    {{0, QColor(240, 240, 236)}, {1, QColor(110, 112, 114)}});
        painter.setBrush(head);
        painter.drawEllipse(QPointF(47, y), 4.6, 4.6);
        painter.setPen(QPen(QColor(70, 72, 74), 1.0));
        painter.drawLine(QPointF(44.4, y), QPointF(49.6, y));
        painter.drawLine(QPointF(47, y - 2.6), QPointF(47, y + 2.6));
    }
}

QImage paintBackground()
{
    // Every pixel is written opaque below, so the uninitialised image memory never shows.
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
            // u and v run from 0 to 1 across the photo. The falloff is 1.03 at the top-left
            // corner, about 1.005 at the centre and 0.90 at the bottom-right corner.
            const double falloff = 1.07 - 0.13 * (0.6 * u + 0.4 * v) - 0.08 * ((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5));
            // The band peaks where 0.8u + 0.6v = 0.62 and fades over about 0.16 on either side. It
            // adds at most 26 to each channel, and only on board pixels, as the mask alpha gives
            // them.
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
            // One offset shared by all three channels changes brightness. Smaller separate offsets
            // per channel add the colour noise. This runs after the lighting, so the falloff does
            // not scale the grain.
            const double luma = random.gaussian() * 2.6;
            line[x] = qRgb(clampByte(qRed(line[x]) + luma + random.gaussian() * 1.1),
                           clampByte(qGreen(line[x]) + luma + random.gaussian() * 0.8),
                           clampByte(qBlue(line[x]) + luma + random.gaussian() * 1.3));
        }
    }
}

// Four oversampled layers are painted: the board with its printing, the flat parts, the tall parts
// and the bracket. They are composited over the background, each after its own shadow, whose
// offset and blur grow with height. A wide shadow of the whole assembly lies under everything. The
// result is then scaled down to the photo size, lit and given grain.
QImage paintPhoto(const CardPainting &card)
{
    const QPainterPath outline = boardOutline();

    QImage board = newLayer();
    paintLaminate(board, outline);
    {
        QPainter painter;
        beginPainting(painter, board);
        // Clipping keeps traces and silkscreen inside the board edge, the notch and the slots.
        // Clipping is turned off before the edge is stroked, so both halves of the pen show.
        painter.setClipPath(outline);
        if (card.traces)
            card.traces(painter);
        paintParts(painter, card.silkscreen);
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
        paintParts(painter, card.flatParts);
    }
    QImage tallParts = newLayer();
    {
        QPainter painter;
        beginPainting(painter, tallParts);
        paintParts(painter, card.tallParts);
    }
    QImage bracket = newLayer();
    {
        QPainter painter;
        beginPainting(painter, bracket);
        paintBracket(painter);
    }

    // QImage copies share data until one is painted. Painting detaches the copy, so board itself
    // stays without parts for the compositing below.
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
        // Offsets and blur radii are in oversampled pixels, hence the factors of Oversample.
        painter.drawImage(QPointF(5 * Oversample, 6 * Oversample), shadowOf(cardAndBracket, 7 * Oversample, 0.45));
        painter.drawImage(0, 0, board);
        painter.drawImage(QPointF(1.6 * Oversample, 2.0 * Oversample), shadowOf(flatParts, 2 * Oversample, 0.6));
        painter.drawImage(0, 0, flatParts);
        painter.drawImage(QPointF(3.5 * Oversample, 4.5 * Oversample), shadowOf(tallParts, 4 * Oversample, 0.6));
        painter.drawImage(0, 0, tallParts);
        painter.drawImage(QPointF(2.0 * Oversample, 2.0 * Oversample), shadowOf(bracket, 3 * Oversample, 0.5));
        painter.drawImage(0, 0, bracket);
    }
    // Smooth scaling averages each Oversample-square block into one pixel, which gives the
    // antialiasing. RGB32 gives the opaque QRgb pixels that the lighting, the grain and encodeJpeg
    // read.
    QImage small = photo.scaled(PhotoWidth, PhotoHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    // The mask is scaled the same way, so its pixels line up with small for the gloss.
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
    // jpeg_mem_dest allocates the buffer itself. It is copied into the QByteArray and then freed
    // with std::free.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the colour space and component count set above, so they must come
    // after those fields. The settings that follow then override the defaults.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_YCbCr);
    // TRUE limits the quantisation tables to baseline-compatible values.
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = FALSE;
    info.dct_method = JDCT_ISLOW;
    info.write_JFIF_header = TRUE;
    info.JFIF_major_version = 1;
    info.JFIF_minor_version = 1;
    info.density_unit = 1;
    info.X_density = 72;
    info.Y_density = 72;
    // Luma sampled 2x2 against chroma 1x1 gives 4:2:0.
    info.comp_info[0].h_samp_factor = 2;
    info.comp_info[0].v_samp_factor = 2;
    for (int c = 1; c < 3; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }

    jpeg_start_compress(&info, TRUE);
    // Scan lines are read as QRgb, so the image must be a 32-bit format; alpha is dropped.
    // paintPhoto returns RGB32.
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
// The quality whose file comes closest to the given size.
QByteArray encodeNearTargetSize(const QImage &image, unsigned long targetSize, int *chosenQuality)
{
    QByteArray best;
    // Encodes every quality from 50 to 98, 49 encodings in all, and keeps the nearest. The
    // comparison is strict, so a tie keeps the lower quality. Example: for a target of 40000,
    // quality 70 at 39000 and quality 71 at 41000 are both 1000 away, so 70 is chosen.
    for (int quality = 50; quality <= 98; ++quality) {
        QByteArray candidate = encodeJpeg(image, quality);
        const auto distance = [targetSize](const QByteArray &data) {
            return std::abs(double(data.size()) - double(targetSize));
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

namespace {

// The index of each colour is written into the icon's pixels. Index 0 (black) also stands for
// transparent pixels.
const QRgb IconPalette[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

// Chooses the entry with the smallest squared RGB distance and ignores alpha. Ties go to the lower
// index. Example: (100,100,100) lies 2352 from (128,128,128) and farther from every other entry,
// so it maps to 8.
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

// Appends values low byte first: u16 as two u8 and u32 as two u16.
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

} // namespace

QImage paintCardIcon(const CardPainting &card)
{
    // Non-premultiplied, so pixel() returns the painted colours unchanged for encodeIcon.
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setPen(Qt::NoPen);
    // Bracket on the left, board, fingers at the bottom, then the card's own parts.
    static const IconMarks bareCard[] = {
        {QRect(1, 3, 3, 27), QColor(192, 192, 192)},
        {QRect(0, 3, 2, 2), QColor(192, 192, 192)},
        {QRect(4, 6, 27, 19), QColor(0, 128, 0)},
        {QRect(11, 25, 16, 3), QColor(0, 128, 0)},
        {QRect(12, 25, 1, 3), QColor(255, 255, 0), 7, QPoint(2, 0)},
    };
    const auto paintMarks = [&painter](const IconMarks &marks) {
        for (int i = 0; i < marks.count; ++i)
            painter.fillRect(marks.first.translated(marks.step * i), marks.colour);
    };
    for (const IconMarks &marks : bareCard)
        paintMarks(marks);
    // The card's marks come after the bare card, so they paint over it.
    for (const IconMarks &marks : card.iconParts)
        paintMarks(marks);
    // Ending the painter completes the painting before the image is returned.
    painter.end();
    return icon;
}

QByteArray encodeIcon(const QImage &icon)
{
    constexpr int Size = 32;
    constexpr int HeaderSize = 40;
    constexpr int PaletteSize = 16 * 4;
    constexpr int XorRowBytes = Size / 2;      // 4 bits a pixel, already a multiple of 4
    constexpr int AndRowBytes = Size / 8;      // 1 bit a pixel, already a multiple of 4
    // 40 + 64 + (16 + 4) * 32 = 744 bytes of image data. They follow a 22-byte directory, which is
    // the offset written below.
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
    // The height is written as 64 because it covers both the colour rows and the mask rows.
    // Compression is 0, the image size is 640, resolution is left at 0, and 16 colours are used.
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
        // Palette entries are stored as blue, green, red and a zero byte.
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
                // A pixel with alpha below 128 becomes index 0, and its mask bit is set below.
                // Both tests use the same threshold, so the two images agree.
                return qAlpha(colour) < 128 ? 0 : nearestPaletteIndex(colour);
            };
            // The left pixel goes in the high nibble. For example, indices 9 and 15 give 0x9F.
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
    // flush makes sure the buffered bytes reached the file before success is reported. On failure,
    // QFile's error text is printed after the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.flush()) {
        QTextStream(stderr) << path << ": cannot write: " << file.errorString() << '\n';
        return false;
    }
    return true;
}


} // namespace photo
