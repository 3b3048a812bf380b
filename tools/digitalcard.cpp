// The NVD-3072, the 96-channel digital-input card: its three 50-pin headers, the bridge chip, the
// input buffers and line receivers, and the program icon. The headers lie exactly on the
// rectangles the Settings main form highlights, so they must not move.

#include "tools/cards.h"
#include "tools/photokit.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace photo {

namespace {

// The headers' bodies; the main form draws its highlights over exactly these rectangles.
const QRectF HeaderJ1(160, 80, 25, 217);
// J2 and J3 share top and height and are wider than 28, so headerRow and paintHeader give them
// 4-unit walls, where the 25-wide J1 gets 3.
const QRectF HeaderJ2(416, 72, 33, 225);
const QRectF HeaderJ3(544, 72, 33, 225);

// The bridge chip and the parts wired to it.
const QRectF BridgeChip(252, 188, 64, 64);
constexpr int BridgePinsPerSide = 18;
// Offset of lead index from the chip's left or top edge. 64 / 20 gives a 3.2 pitch, so lead 0 lies
// 4.8 in and lead 17 lies 60.8 in.
double bridgeLead(int index)
{
    return BridgeChip.width() / (BridgePinsPerSide + 2) * (index + 1.5);
}
const QRectF BufferChips[3] = {QRectF(222, 46, 104, 24), QRectF(222, 90, 104, 24), QRectF(222, 134, 104, 24)};
// Absolute x of buffer pin index: 10 pins at a 10.4 pitch across the 104-wide chips from 222, so
// pin 0 is at 227.2 and pin 9 at 320.8.
double bufferPin(int index)
{
    return 222 + 10.4 * (index + 0.5);
}
// Receivers and their resistor networks repeat every 74 units down the board, so receivers 0, 1
// and 2 start at y 88, 162 and 236.
QRectF receiverChip(int index)
{
    return QRectF(474, 88 + index * 74, 18, 54);
}
QRectF resistorNetwork(int index)
{
    return QRectF(512, 80 + index * 74, 9, 62);
}
// Centre y of one of the header's 25 rows, spaced evenly inside the walls. The wall rule and pitch
// match paintHeader, so traces end on the posts. For J2, 76 + 8.68 × 0.5 puts row 0 at 80.34.
double headerRow(const QRectF &header, int row)
{
    const double wall = header.width() > 28 ? 4.0 : 3.0;
    return header.top() + wall + (header.height() - 2 * wall) / 25 * (row + 0.5);
}

// paintTraces draws these first, so every trace lies on top of the pours.
void paintCopperPours(QPainter &painter)
{
    paintGroundPours(painter, {
        QPolygonF({QPointF(50, 62), QPointF(150, 62), QPointF(150, 250), QPointF(136, 264), QPointF(136, 298),
                   QPointF(50, 298), QPointF(50, 62)}),
        QPolygonF({QPointF(332, 34), QPointF(408, 34), QPointF(408, 168), QPointF(350, 168), QPointF(332, 150),
                   QPointF(332, 34)}),
        QPolygonF({QPointF(454, 302), QPointF(586, 302), QPointF(586, 356), QPointF(476, 356), QPointF(454, 334),
                   QPointF(454, 302)}),
    });
}

void paintTraces(QPainter &painter)
{
    paintCopperPours(painter);
    const double fingerTop = photo::fingerTop();

    // Edge connector to the bottom leads of the bridge chip. Contacts either side of the chip
    // fan in without crossing; the others drop through vias to the inner layers.
    const double fanLevel = 272;
    const double bridgeBottom = BridgeChip.bottom() + 4;
    // When contact centres rise with their index, firstLeft ends at the last contact left of lead
    // 8, at x 282.4. It stays 0 if contact 1 is already past that point, and it never passes
    // FingerCount − 1.
    int firstLeft = 0;
    while (firstLeft + 1 < FingerCount && fingerCentre(firstLeft + 1) < BridgeChip.left() + bridgeLead(8))
        ++firstLeft;
    // Contacts firstLeft down to firstLeft − 8 take leads 8 down to 0, and firstLeft + 1 up to
    // firstLeft + 9 take leads 9 up to 17. This needs eight contacts left of firstLeft and nine to
    // its right.
    for (int n = 0; n < 9; ++n) {
        const int left = firstLeft - n;
        const int right = firstLeft + 1 + n;
        const QPointF leftTarget(BridgeChip.left() + bridgeLead(8 - n), bridgeBottom);
        const QPointF rightTarget(BridgeChip.left() + bridgeLead(9 + n), bridgeBottom);
        strokeTrace(painter, verticalJog(QPointF(fingerCentre(left), fingerTop + 3), leftTarget, fanLevel), 1.0);
        strokeTrace(painter, verticalJog(QPointF(fingerCentre(right), fingerTop + 3), rightTarget, fanLevel), 1.0);
    }
    for (int contact = 0; contact < FingerCount; ++contact) {
        // Exactly the contacts the fan above did not use, so each contact gets one route.
        if (contact <= firstLeft - 9 || contact > firstLeft + 9)
            paintContactToVia(painter, contact);
    }

    // Top leads of the bridge chip to the lowest buffer; the buffers share their bus.
    for (int pin = 0; pin < 10; ++pin) {
        // Pins 0 to 4 take even leads 0 to 8 and pins 5 to 9 take odd leads 9 to 17, so ten traces
        // use every other lead and still reach both ends of the side.
        const QPointF lead(BridgeChip.left() + bridgeLead(pin * 2 - (pin > 4 ? 1 : 0)), BridgeChip.top() - 4);
        const QPointF bufferLead(bufferPin(pin), BufferChips[2].bottom() + 2.4);
        // Leads within 20 units of their buffer pin run straight, with a jog at y 170. Pin 3
        // leaves lead 6 at x 276 for 258.4, which is 17.6 away, so it goes direct. Pins 0 to 2 are
        // 21.6 or more apart and drop through vias.
        if (std::abs(lead.x() - bufferLead.x()) < 20) {
            strokeTrace(painter, chamfered(verticalJog(lead, bufferLead, 170), 1.5), 1.0);
        } else {
            // The via sits 3 units on the side away from the buffer pin, at y 176 or 171 on
            // alternate pins, so neighbouring vias stagger.
            const QPointF via(lead.x() + (lead.x() < bufferLead.x() ? -3 : 3), 176 - (pin % 2) * 5);
            strokeTrace(painter, QPolygonF({lead, QPointF(lead.x(), via.y() + 3), via}), 1.0);
            paintVia(painter, via, 1.4);
            // The buffer end gets its own short stub and via; the two halves are not joined on
            // this layer.
            strokeTrace(painter, QPolygonF({bufferLead, QPointF(bufferLead.x(), bufferLead.y() + 4)}), 1.0);
            paintVia(painter, QPointF(bufferLead.x(), bufferLead.y() + 5), 1.4);
        }
    }
    for (int chip = 0; chip < 2; ++chip) {
        // Pins 1 to 8 link each buffer to the one below it, forming the shared bus; pin 1 is drawn
        // heavier at 1.6.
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
        // Lane x runs from 378 to 406.8, all left of J2 at 416. Lead k enters row 12 − k, so the
        // topmost lead (y 192.8) turns in lane 378 into row 12, and lead 9 (y 221.6) takes lane
        // 406.8 up to row 3.
        const double lane = 378 + k * 3.2;
        const QPointF entry(HeaderJ2.left() + 1, headerRow(HeaderJ2, 12 - k));
        strokeTrace(painter, chamfered(QPolygonF({lead, QPointF(lane, lead.y()), QPointF(lane, entry.y()), entry}), 3), 1.0);
    }
    // Left leads of the bridge chip to the clock and through vias.
    for (int k = 0; k < BridgePinsPerSide; k += 2) {
        const QPointF lead(BridgeChip.left() - 4, BridgeChip.top() + bridgeLead(k));
        // Every other left lead, nine in all, ends in a via at x 239 or 235 depending on k % 4,
        // which staggers neighbours.
        const QPointF via(lead.x() - 9 - (k % 4) * 2, lead.y());
        strokeTrace(painter, QPolygonF({lead, via}), 1.0);
        paintVia(painter, via, 1.4);
    }
    // Both traces start at x 248, the lead ends, and finish inside the crystal that tallParts
    // places at x 190 to 201, y 196 to 232.
    strokeTrace(painter, chamfered(QPolygonF({QPointF(248, 196), QPointF(212, 196), QPointF(196, 200)}), 3), 1.0);
    strokeTrace(painter, chamfered(QPolygonF({QPointF(248, 244), QPointF(212, 244), QPointF(196, 230)}), 3), 1.0);

    // J1 inputs drop to the inner layers right beside the header.
    for (int row = 0; row < 25; ++row) {
        const double y = headerRow(HeaderJ1, row);
        // Via x cycles through 192, 199 and 206, so vias on neighbouring rows, 8.44 apart,
        // stagger.
        const double viaX = 192 + (row % 3) * 7;
        strokeTrace(painter, QPolygonF({QPointF(HeaderJ1.right() + 1, y), QPointF(viaX, y)}), 0.9);
        paintVia(painter, QPointF(viaX, y), 1.3);
        // Rows 2, 6, 10 up to 22, six in all, also get a wider trace from the left side to a via
        // 10 units out.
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
            // Receiver c serves J2 rows 8c to 8c + 6, so rows 7, 15, 23 and 24 get no receiver
            // trace.
            const int row = chip * 8 + pin;
            // Runs from just right of J2 (450) to just left of the receiver (472), jogging at x
            // 455.
            strokeTrace(painter,
                        horizontalJog(QPointF(HeaderJ2.right() + 1, headerRow(HeaderJ2, row)),
                                      QPointF(receiver.left() - 2, leadY), 455),
                        1.0);
            // Ends at 514, inside the network at x 512 to 521.
            strokeTrace(painter, QPolygonF({QPointF(receiver.right() + 2, leadY), QPointF(514, leadY)}), 1.0);
        }
        const QRectF network = resistorNetwork(chip);
        for (int pin = 0; pin < 8; ++pin) {
            // Eight taps 7.6 apart, from 4 below the network's top to 57.2 below it, inside its 62
            // height.
            const double y = network.top() + 4 + pin * 7.6;
            // Chip c, pin p feeds J3 row 8c + p, so rows 0 to 23 get a pull-up.
            const int row = std::min(24, chip * 8 + pin);
            strokeTrace(painter,
                        horizontalJog(QPointF(network.right() - 3, y), QPointF(HeaderJ3.left() - 1, headerRow(HeaderJ3, row)),
                                      528),
                        1.0);
        }
    }
    // The 13 even rows leave J3's right side for vias at x 584.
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
    // Contact 60 runs round the board's edge: down to y 352, right to 590, up to 40 and back to
    // 420. This needs FingerCount above 60.
    strokeTrace(painter, chamfered(QPolygonF({QPointF(fingerCentre(60), fingerTop + 3), QPointF(fingerCentre(60), 352),
                                              QPointF(590, 352), QPointF(590, 40), QPointF(420, 40)}),
                                   6),
                2.6);
    // x 71 is 84 − 13, from the larger Electrolytic's values in tallParts, and y 235 is the middle
    // of the LM1117 at 226 to 244. This trace therefore links the regulator to that capacitor's
    // left edge.
    strokeTrace(painter, chamfered(QPolygonF({QPointF(70, 235), QPointF(62, 235), QPointF(62, 122), QPointF(71, 122)}), 4),
                2.6);
    // x 97 and 118 are 84 + 13 and 128 − 10, so this trace joins the facing edges of the two
    // capacitors.
    strokeTrace(painter, chamfered(QPolygonF({QPointF(97, 122), QPointF(118, 122)}), 4), 2.0);
    // Stitching vias along the edges.
    for (double y = 70; y < 300; y += 18)
        paintVia(painter, QPointF(53, y), 1.3);
    for (double x = 160; x < 410; x += 20)
        paintVia(painter, QPointF(x, 30), 1.3);
    scatterVias(painter, 5, 26, QRectF(56, 140, 92, 156), QRectF(66, 190, 80, 60));
}

// The print around a header: its outline, its name above, its channels below, the pin-1 mark.
void addHeaderPrint(std::vector<Part> &print, const QRectF &body, const char *name, const char *channels)
{
    print.push_back(part::Outline{body.adjusted(-2.5, -2.5, 2.5, 2.5)});
    print.push_back(part::Text{QRectF(body.left() - 4, body.top() - 17, 30, 11), QString::fromLatin1(name), 9, true,
                               Qt::AlignLeft | Qt::AlignVCenter});
    print.push_back(part::Text{QRectF(body.left() - 10, body.bottom() + 4, body.width() + 20, 9),
                               QString::fromLatin1(channels), 6});
    // A small triangle pointing right, 4 to 8 units left of the header's top-left corner.
    print.push_back(part::Marker{QPolygonF({body.topLeft() + QPointF(-8, 2), body.topLeft() + QPointF(-4, 5),
                                            body.topLeft() + QPointF(-8, 8)})});
}

std::vector<Part> silkscreen()
{
    std::vector<Part> print = {
        part::MakerLogo{QPointF(76, 30)},
        part::Text{QRectF(60, 306, 130, 20), QStringLiteral("NVD-3072"), 16, true, Qt::AlignLeft},
        part::Text{QRectF(60, 324, 130, 10), QStringLiteral("96 CH DIGITAL INPUT  PCI"), 7, false, Qt::AlignLeft},
        part::Text{QRectF(84, 342, 80, 10), QStringLiteral("REV. C  0419"), 7, false, Qt::AlignLeft},
    };
    // The three ranges together cover inputs 0 to 95, 32 per header.
    addHeaderPrint(print, HeaderJ1, "J1", "IN 0-31");
    addHeaderPrint(print, HeaderJ2, "J2", "IN 32-63");
    addHeaderPrint(print, HeaderJ3, "J3", "IN 64-95");
    print.insert(print.end(), {
        // Pin 1 of each header, then the reference designators.
        part::Text{QRectF(HeaderJ1.left() - 11, HeaderJ1.top() + 1, 8, 8), QStringLiteral("1"), 6},
        part::Text{QRectF(HeaderJ2.left() - 11, HeaderJ2.top() + 10, 8, 8), QStringLiteral("1"), 6},
        part::Text{QRectF(HeaderJ3.left() - 11, HeaderJ3.top() + 10, 8, 8), QStringLiteral("1"), 6},
        part::Text{QRectF(226, 254, 20, 9), QStringLiteral("U1"), 7, true},
        part::Text{QRectF(198, 44, 20, 9), QStringLiteral("U2"), 7, true},
        part::Text{QRectF(198, 88, 20, 9), QStringLiteral("U3"), 7, true},
        part::Text{QRectF(198, 132, 20, 9), QStringLiteral("U4"), 7, true},
        part::Text{QRectF(346, 228, 20, 9), QStringLiteral("U5"), 7, true},
        part::Text{QRectF(456, 78, 10, 9), QStringLiteral("U6"), 6, true},
        part::Text{QRectF(456, 152, 10, 9), QStringLiteral("U7"), 6, true},
        part::Text{QRectF(456, 226, 10, 9), QStringLiteral("U8"), 6, true},
        part::Text{QRectF(186, 240, 20, 9), QStringLiteral("Y1"), 7, true},
        part::Text{QRectF(72, 140, 22, 9), QStringLiteral("C1"), 7, true},
        part::Text{QRectF(118, 140, 22, 9), QStringLiteral("C2"), 7, true},
        part::Text{QRectF(520, 60, 18, 8), QStringLiteral("RN1"), 6},
        part::ApprovalMarks{QPointF(140, 342), QPointF(392, 330)},
        part::Text{QRectF(64, 102, 10, 9), QStringLiteral("+"), 8, true},
    });
    return print;
}

// ---------------------------------------------------------------------------------------------
// Parts on the board

void paintHeader(QPainter &painter, const QRectF &body)
{
    // Uses the same wall rule as headerRow; changing one without the other moves the posts off the
    // trace ends.
    const double wall = body.width() > 28 ? 4.0 : 3.0;
    // Black plastic shroud, lit from the top left.
    const QLinearGradient plastic =
        linearGradient(body.topLeft(), body.topRight(),
                       {{0, QColor(58, 58, 60)}, {0.5, QColor(34, 34, 36)}, {1, QColor(22, 22, 24)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(plastic);
    painter.drawRoundedRect(body, 1.2, 1.2);
    painter.setPen(QPen(QColor(110, 110, 112, 180), 0.7));
    painter.drawLine(body.topLeft() + QPointF(0.6, 0.6), body.topRight() + QPointF(-0.6, 0.6));
    painter.drawLine(body.topLeft() + QPointF(0.6, 0.6), body.bottomLeft() + QPointF(0.6, -0.6));

    const QRectF pocket = body.adjusted(wall, wall, -wall, -wall);
    const QLinearGradient floor =
        linearGradient(pocket.topLeft(), pocket.topRight(),
                       {{0, QColor(10, 10, 11)}, {0.25, QColor(24, 24, 26)}, {1, QColor(30, 30, 32)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(floor);
    painter.drawRect(pocket);
    // The polarising notch in the middle of the long wall.
    const double notchHeight = body.height() * 0.09;
    painter.setBrush(QColor(14, 14, 15));
    painter.drawRect(QRectF(body.left(), body.center().y() - notchHeight / 2, wall, notchHeight));
    // Ejector-free header: moulded ribs at both ends.
    painter.setPen(QPen(QColor(70, 70, 72), 0.6));
    // Three ribs at a quarter, a half and three quarters of the width, in both the top and bottom
    // walls.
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
            // A translucent shadow, offset 0.7 right and 0.9 down, is drawn first, so the post
            // covers all but a sliver of it.
            painter.setBrush(QColor(0, 0, 0, 120));
            painter.drawRect(square.translated(0.7, 0.9));
            const QLinearGradient gold =
                linearGradient(square.topLeft(), square.bottomRight(),
                               {{0, QColor(255, 236, 160)}, {0.5, QColor(214, 172, 70)}, {1, QColor(132, 96, 30)}});
            painter.setBrush(gold);
            painter.drawRect(square);
            painter.setBrush(QColor(255, 250, 225, 170));
            painter.drawRect(QRectF(square.left() + post * 0.2, square.top() + post * 0.2, post * 0.3, post * 0.3));
        }
    }
}
// The headers go in as Drawn parts painted by paintHeader on their fixed rectangles. The
// Electrolytic values 13 and 10 are the ones the power traces in paintTraces end against.
std::vector<Part> tallParts()
{
    return {
        part::Drawn{paintHeader, HeaderJ1},
        part::Drawn{paintHeader, HeaderJ2},
        part::Drawn{paintHeader, HeaderJ3},
        part::ResistorNetwork{resistorNetwork(0), QStringLiteral("A103J")},
        part::ResistorNetwork{resistorNetwork(1), QStringLiteral("A103J")},
        part::ResistorNetwork{resistorNetwork(2), QStringLiteral("A103J")},
        part::Electrolytic{QPointF(84, 122), 13},
        part::Electrolytic{QPointF(128, 122), 10},
        part::Crystal{QRectF(190, 196, 11, 36)},
    };
}

// This geometry must agree with the routing in paintTraces. The quad chip takes BridgePinsPerSide,
// and the 10 and 7 given the buffers and receivers match bufferPin's 10.4 pitch and the receiver
// leadPitch's division by 7. The capacitor rows at x 503 sit between each receiver's right edge at
// 492 and its network at 512.
std::vector<Part> flatParts()
{
    const QStringList buffer = {QStringLiteral("74HCT541"), QStringLiteral("0417 DR")};
    // Input conditioning between J2 and J3: line receivers, each with its decoupling capacitor.
    const QStringList receiver = {QStringLiteral("HC14"), QStringLiteral("0416")};
    using Row = part::ChipRow;
    return {
        part::QuadFlat{BridgeChip, BridgePinsPerSide,
                       {QStringLiteral("Varnel"), QStringLiteral("VPB-9052"), QStringLiteral("0419 A2"),
                        QStringLiteral("TAIWAN")}},
        part::DualInline{BufferChips[0], 10, false, false, buffer, 8},
        part::DualInline{BufferChips[1], 10, false, false, buffer, 8},
        part::DualInline{BufferChips[2], 10, false, false, buffer, 8},
        part::DualInline{QRectF(346, 238, 22, 16), 4, false, true, {QStringLiteral("93C46")}, 5},
        part::DualInline{receiverChip(0), 7, true, true, receiver, 6},
        Row{QPointF(503, receiverChip(0).top() + 4), true, Row::Capacitors},
        part::DualInline{receiverChip(1), 7, true, true, receiver, 6},
        Row{QPointF(503, receiverChip(1).top() + 4), true, Row::Capacitors},
        part::DualInline{receiverChip(2), 7, true, true, receiver, 6},
        Row{QPointF(503, receiverChip(2).top() + 4), true, Row::Capacitors},
        part::Label{QRectF(470, 326, 66, 22), QStringLiteral("S/N 3072-04190853")},
        // Decoupling capacitors beside each chip, series resistors on the bus.
        Row{QPointF(340, 58), true, Row::Capacitors, 3, QPointF(0, 44)},
        Row{QPointF(244, 182), false, Row::Capacitors},
        Row{QPointF(324, 258), false, Row::Capacitors},
        Row{QPointF(206, 246), false, Row::Capacitors},
        Row{QPointF(206, 186), false, Row::Capacitors},
        Row{QPointF(334, 278), true, Row::Resistors, 6, QPointF(9, 0)},
        Row{QPointF(76, 200), true, Row::Alternating, 6, QPointF(11, 0)},
        Row{QPointF(386, 306), true, Row::Resistors, 5, QPointF(9, 0)},
        part::Led{QPointF(120, 270)},
        part::Led{QPointF(136, 270)},
        part::Text{QRectF(108, 276, 40, 8), QStringLiteral("PWR  ACT"), 5},
        part::DualInline{QRectF(74, 226, 36, 18), 4, false, true, {QStringLiteral("LM1117"), QStringLiteral("3.3")}, 5},
    };
}

// The icon's parts: the chips and the three headers with their posts.
std::vector<IconMarks> iconParts()
{
    // The five black rectangles are the chips and headers that the vector digitalCard in
    // appicondrawing.cpp draws, and the white strip matches its box at 7, 21.
    const QColor black(0, 0, 0), yellow(255, 255, 0);
    return {
        {QRect(7, 9, 6, 4), black},   {QRect(7, 15, 6, 4), black},  {QRect(15, 10, 3, 13), black},
        {QRect(21, 8, 3, 15), black}, {QRect(26, 8, 3, 15), black},
        {QRect(16, 11, 1, 1), yellow, 6, QPoint(0, 2)},
        {QRect(22, 11, 1, 1), yellow, 6, QPoint(0, 2)},
        {QRect(27, 11, 1, 1), yellow, 6, QPoint(0, 2)},
        {QRect(7, 21, 5, 1), QColor(255, 255, 255)},
    };
}

} // namespace

const CardPainting &digitalCard()
{
    // Built once, on the first call, as a function-local static whose initialisation C++ makes
    // thread-safe. Every caller gets the same object, which lives until the program ends.
    static const CardPainting card{paintTraces, silkscreen(), flatParts(), tallParts(), iconParts()};
    return card;
}

} // namespace photo
