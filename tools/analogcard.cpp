// The NVA-1616, the 16-channel 12-bit analog-input card: the 37-pin D-sub connector at the
// bracket, the input multiplexers and amplifier, the range jumpers, the trimmers, the A/D
// converter, the base address switch and the PCI bridge, and the program icon. The connector,
// the jumpers, the switch and the trimmers lie exactly on the rectangles the AnalogSettings main
// form highlights, so they must not move.

#include "tools/cards.h"
#include "tools/photokit.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace photo {

namespace {

// The highlighted parts; analogform.json places its highlights on exactly these rectangles.
const QRectF SignalConnector(42, 70, 44, 224);
const QRectF RangeJumper(150, 46, 14, 34);
const QRectF PolarityJumper(180, 46, 14, 34);
const QRectF AddressSwitch(440, 136, 66, 30);
// The three trimmers sit 28 apart on one row, in the order of the VR1, VR2 and VR3 print and of
// the wiper lanes in paintTraces.
const QRectF Trimmers[3] = {QRectF(150, 244, 16, 32), QRectF(178, 244, 16, 32), QRectF(206, 244, 16, 32)};

// The parts wired to them.
constexpr int ConnectorPins = 37;
// Each multiplexer takes eight channels on its left side, one lead every 54 / 8 = 6.75.
const QRectF Multiplexers[2] = {QRectF(114, 100, 16, 54), QRectF(114, 186, 16, 54)};
const QRectF Amplifier(160, 150, 26, 20);
const QRectF ReferenceChip(160, 198, 26, 20);
const QRectF Converter(230, 132, 110, 38);
const QRectF BridgeChip(380, 226, 60, 60);
// Leads per side of the quad-flat bridge; bridgeLead spaces them and flatParts draws the chip with
// this count.
constexpr int BridgePinsPerSide = 16;
const QRectF Converter5V(478, 52, 86, 46);

// The solder pins of the connector, at the back of its body: 19 in the outer row, 18 staggered
// between them in the inner row; pin 1 at the top.
QPointF connectorPin(int pin)
{
    const double pitch = 9.2;
    const double top = SignalConnector.center().y() - pitch * 9;
    // The inner row sits 6 nearer the back and half a pitch lower. With the connector centred at y
    // 182, top is 182 - 82.8 = 99.2, so outer pin 9 lies on the centre at (77, 182) and inner pin
    // 19 at (83, 103.8).
    if (pin < 19)
        return QPointF(SignalConnector.right() - 9, top + pin * pitch);
    return QPointF(SignalConnector.right() - 3, top + (pin - 19 + 0.5) * pitch);
}

double bridgeLead(int index)
{
    // Splits the side into 18 slots and leaves a slot and a half free at each end: on the 60-wide
    // chip, lead 0 is 5 in and lead 15 is 55 in.
    return BridgeChip.width() / (BridgePinsPerSide + 2) * (index + 1.5);
}

// Each polygon repeats its first point to close. The first leaves a notch from x 212 to 226 below
// y 236.
void paintCopperPours(QPainter &painter)
{
    // The analog ground under the input stage is one pour, kept apart from the digital side.
    paintGroundPours(painter, {
        QPolygonF({QPointF(92, 32), QPointF(226, 32), QPointF(226, 236), QPointF(212, 236), QPointF(212, 290),
                   QPointF(92, 290), QPointF(92, 32)}),
        QPolygonF({QPointF(454, 190), QPointF(586, 190), QPointF(586, 290), QPointF(474, 290), QPointF(454, 270),
                   QPointF(454, 190)}),
    });
}

void paintTraces(QPainter &painter)
{
    // The pours go first so every trace is stroked over them.
    paintCopperPours(painter);
    const double fingerTop = photo::fingerTop();

    // Edge connector: the contacts under the bridge chip fan in, the others drop through vias.
    for (int contact = 0; contact < FingerCount; ++contact) {
        const double x = fingerCentre(contact);
        // Only contacts more than 4 inside the chip's span fan in. The lead is the contact's
        // proportional place along the side, clamped to 0..15; e.g. a contact at x 410 is halfway,
        // giving lead 8 at x 380 + 31.7 = 411.7.
        if (x > BridgeChip.left() + 4 && x < BridgeChip.right() - 4) {
            const int lead = std::clamp(int((x - BridgeChip.left()) / BridgeChip.width() * BridgePinsPerSide), 0,
                                        BridgePinsPerSide - 1);
            strokeTrace(painter,
                        verticalJog(QPointF(x, fingerTop + 3),
                                    QPointF(BridgeChip.left() + bridgeLead(lead), BridgeChip.bottom() + 4), 312),
                        1.0);
            continue;
        }
        paintContactToVia(painter, contact);
    }

    // Connector pins to the multiplexer inputs: eight channels to each, the rest to ground.
    for (int channel = 0; channel < 16; ++channel) {
        // Channels 0 to 7 land on outer pins 2 to 9 and channels 8 to 15 on inner pins 21 to 28,
        // so each multiplexer is fed from one row.
        const int pin = channel < 8 ? channel + 2 : channel + 13;
        const QRectF &mux = Multiplexers[channel / 8];
        // The lead is the middle of the channel's eighth of the multiplexer: channel 0 enters at
        // 100 + 3.375, channel 7 at 100 + 50.6.
        const double leadY = mux.top() + mux.height() / 8 * (channel % 8 + 0.5);
        // The jog argument steps 96, 97.5, 99, 100.5 over each group of four channels, so
        // neighbouring channels get different values.
        strokeTrace(painter, horizontalJog(connectorPin(pin), QPointF(mux.left() - 2, leadY), 96 + (channel % 4) * 1.5),
                    0.9);
    }
    // Each listed pin gets a short stub to the right and a via 5 from the pin.
    for (const int pin : {0, 1, 10, 11, 12, 19, 20, 29, 30}) {
        const QPointF at = connectorPin(pin);
        strokeTrace(painter, QPolygonF({at, at + QPointF(4, 0)}), 1.6);
        paintVia(painter, at + QPointF(5, 0), 1.5);
    }
    // Multiplexer outputs to the amplifier, the amplifier to the converter.
    for (int mux = 0; mux < 2; ++mux) {
        const QPointF out(Multiplexers[mux].right() + 2, Multiplexers[mux].top() + 6);
        // The two outputs turn at x 144 and enter the amplifier's left side at y 156 and 164, one
        // 8 below the other.
        strokeTrace(painter, chamfered(QPolygonF({out, QPointF(144, out.y()), QPointF(144, 156 + mux * 8),
                                                  QPointF(Amplifier.left() - 2, 156 + mux * 8)}),
                                       3),
                    1.0);
    }
    strokeTrace(painter, chamfered(QPolygonF({QPointF(Amplifier.right() + 2, 160), QPointF(206, 160),
                                              QPointF(206, 164), QPointF(Converter.left() + 6, 174)}),
                                   3),
                1.2);
    // The reference and the trimmers feed the converter's offset and gain inputs.
    strokeTrace(painter, chamfered(QPolygonF({QPointF(ReferenceChip.right() + 2, 204), QPointF(236, 204),
                                              QPointF(236, Converter.bottom() + 2)}),
                                   3),
                1.2);
    for (int i = 0; i < 3; ++i) {
        const QRectF &trimmer = Trimmers[i];
        // Wipers leave each trimmer's top. Trimmer i runs along y 232 - 4i to the column x 246 +
        // 14i (232/246, 228/260, 224/274), then up to 2 below the converter.
        const QPointF wiper(trimmer.center().x(), trimmer.top() - 1);
        strokeTrace(painter, chamfered(QPolygonF({wiper, QPointF(wiper.x(), 232 - i * 4),
                                                  QPointF(246 + i * 14, 232 - i * 4),
                                                  QPointF(246 + i * 14, Converter.bottom() + 2)}),
                                       3),
                    1.0);
    }
    // The range jumpers set the amplifier's gain and the converter's offset.
    strokeTrace(painter, chamfered(QPolygonF({QPointF(RangeJumper.center().x(), RangeJumper.bottom() + 1),
                                              QPointF(RangeJumper.center().x(), 120), QPointF(166, 140),
                                              QPointF(166, Amplifier.top() - 2)}),
                                   3),
                1.0);
    strokeTrace(painter, chamfered(QPolygonF({QPointF(PolarityJumper.center().x(), PolarityJumper.bottom() + 1),
                                              QPointF(PolarityJumper.center().x(), 112), QPointF(250, 112),
                                              QPointF(250, Converter.top() - 2)}),
                                   3),
                1.0);

    // Converter data lines to the bridge chip's left side.
    for (int bit = 0; bit < 12; ++bit) {
        // Bit b leaves the converter's top at 230 + 7.86 × (b + 1.5), from 241.8 for bit 0 to
        // 328.2 for bit 11, and enters the bridge's left side at lead b + 2, so leads 2 to 13
        // carry data.
        const QPointF lead(Converter.left() + Converter.width() / 14 * (bit + 1.5), Converter.top() - 3);
        // Lanes step up 3.2 per bit while columns step right 1.2, so higher bits turn higher and
        // further right: bit 0 at y 124 and x 360, bit 11 at y 88.8 and x 373.2.
        const double lane = 124 - bit * 3.2;
        const QPointF entry(BridgeChip.left() - 4, BridgeChip.top() + bridgeLead(bit + 2));
        strokeTrace(painter,
                    chamfered(QPolygonF({lead, QPointF(lead.x(), lane), QPointF(360 + bit * 1.2, lane),
                                         QPointF(360 + bit * 1.2, entry.y()), entry}),
                              3),
                    1.0);
    }
    // The address switch to the bridge chip's top side, with its pull-ups.
    for (int position = 0; position < 8; ++position) {
        // The switch is split into eight columns 8.25 wide, each position at its middle, e.g.
        // 444.1 for position 0. The same formula places the printed numbers in silkscreen.
        const double x = AddressSwitch.left() + AddressSwitch.width() / 8 * (position + 0.5);
        // Positions take the bridge's odd top leads 1, 3, ... 15.
        const QPointF lead(BridgeChip.left() + bridgeLead(position * 2 + 1), BridgeChip.top() - 4);
        strokeTrace(painter, verticalJog(QPointF(x, AddressSwitch.bottom() + 3), lead, 204), 1.0);
        // A second stub leaves each position's top edge, from 3 to 12 above the switch, and ends
        // at a via.
        strokeTrace(painter, QPolygonF({QPointF(x, AddressSwitch.top() - 3), QPointF(x, AddressSwitch.top() - 12)}),
                    1.0);
        paintVia(painter, QPointF(x, AddressSwitch.top() - 13), 1.3);
    }
    // Power from the connector to the converter module, and the module's outputs.
    strokeTrace(painter, chamfered(QPolygonF({QPointF(fingerCentre(60), fingerTop + 3), QPointF(fingerCentre(60), 352),
                                              QPointF(590, 352), QPointF(590, 76), QPointF(Converter5V.right() + 2, 76)}),
                                   6),
                2.6);
    // The input enters the module's right side at y 76. Its outputs leave the left side at y 64
    // and 86; the first climbs to y 40 and drops to (100, 92) inside the analog pour, the second
    // ends at (220, 124).
    strokeTrace(painter, chamfered(QPolygonF({QPointF(Converter5V.left() - 2, 64), QPointF(360, 64),
                                              QPointF(232, 64), QPointF(232, 40), QPointF(100, 40), QPointF(100, 92)}),
                                   6),
                2.2);
    strokeTrace(painter, chamfered(QPolygonF({QPointF(Converter5V.left() - 2, 86), QPointF(350, 86),
                                              QPointF(350, 100), QPointF(220, 100), QPointF(220, 124)}),
                                   6),
                2.2);
    // Stitching vias round the analog ground.
    for (double y = 44; y < 286; y += 20)
        paintVia(painter, QPointF(97, y), 1.3);
    // The left column holds 13 vias at x 97, from y 44 to 284. This bottom row holds 7, from x 110
    // to 218 at y 286. Both lie just inside the pour's left and bottom edges at 92 and 290.
    for (double x = 110; x < 224; x += 18)
        paintVia(painter, QPointF(x, 286), 1.3);
    scatterVias(painter, 9, 30, QRectF(470, 196, 112, 88), QRectF(476, 214, 60, 60));
}

// The print around a jumper: its outline, its name above and what each end selects.
void addJumperPrint(std::vector<Part> &print, const QRectF &body, const char *name, const char *first,
                    const char *second)
{
    print.push_back(part::Outline{body.adjusted(-1.5, -1.5, 1.5, 1.5)});
    // The 26-wide name box starts 6 left of the body, so over a 14-wide jumper its middle is the
    // body's middle. first labels the top end and second the bottom end, both beside the body's
    // right edge.
    print.push_back(part::Text{QRectF(body.left() - 6, body.top() - 12, 26, 9), QString::fromLatin1(name), 7, true});
    print.push_back(part::Text{QRectF(body.right() + 2, body.top() + 2, 14, 7), QString::fromLatin1(first), 5, false,
                               Qt::AlignLeft});
    print.push_back(part::Text{QRectF(body.right() + 2, body.bottom() - 9, 14, 7), QString::fromLatin1(second), 5,
                               false, Qt::AlignLeft});
}

// Under a trimmer: its name and what it adjusts.
void addTrimmerPrint(std::vector<Part> &print, const QRectF &body, const char *name, const char *adjusts)
{
    // The name sits 3 below the body and the purpose 7 lower, both in 24-wide boxes centred on the
    // body.
    print.push_back(part::Text{QRectF(body.center().x() - 12, body.bottom() + 3, 24, 8), QString::fromLatin1(name), 6,
                               true});
    print.push_back(part::Text{QRectF(body.center().x() - 12, body.bottom() + 10, 24, 8), QString::fromLatin1(adjusts),
                               5});
}

std::vector<Part> silkscreen()
{
    std::vector<Part> print = {
        part::MakerLogo{QPointF(268, 28)},
        part::Text{QRectF(96, 300, 130, 20), QStringLiteral("NVA-1616"), 16, true, Qt::AlignLeft},
        part::Text{QRectF(96, 318, 160, 10), QStringLiteral("16 CH 12-BIT ANALOG INPUT  PCI"), 7, false, Qt::AlignLeft},
        part::Text{QRectF(96, 330, 80, 10), QStringLiteral("REV. B  0521"), 7, false, Qt::AlignLeft},
        // The connector: name and the channels it carries.
        part::Text{QRectF(SignalConnector.right() + 2, SignalConnector.top() - 2, 20, 10), QStringLiteral("P1"), 8, true,
                   Qt::AlignLeft},
        part::Text{QRectF(SignalConnector.right() - 2, SignalConnector.bottom() - 4, 40, 9), QStringLiteral("CH 0-15"), 6,
                   false, Qt::AlignLeft},
    };
    // Both jumpers are drawn with the shunt on their top two posts, the end printed "10V" and
    // "BIP" here.
    addJumperPrint(print, RangeJumper, "JP1", "10V", "5V");
    addJumperPrint(print, PolarityJumper, "JP2", "BIP", "UNI");
    // The switch: name, purpose, ON side and position numbers.
    print.insert(print.end(), {
        part::Outline{AddressSwitch.adjusted(-2, -2, 2, 2)},
        part::Text{QRectF(AddressSwitch.left(), AddressSwitch.top() - 24, 80, 9), QStringLiteral("SW1  BASE ADDR"), 7,
                   true, Qt::AlignLeft},
        part::Text{QRectF(AddressSwitch.right() + 3, AddressSwitch.top(), 14, 8), QStringLiteral("ON"), 6, true,
                   Qt::AlignLeft},
    });
    for (int position = 0; position < 8; ++position) {
        const double x = AddressSwitch.left() + AddressSwitch.width() / 8 * (position + 0.5);
        // Numbers run 1 to 8, so mask bit n in paintDipSwitch is printed as position n + 1.
        print.push_back(part::Text{QRectF(x - 4, AddressSwitch.bottom() + 3, 8, 7), QString::number(position + 1), 5});
    }
    addTrimmerPrint(print, Trimmers[0], "VR1", "ZERO");
    addTrimmerPrint(print, Trimmers[1], "VR2", "BIP");
    addTrimmerPrint(print, Trimmers[2], "VR3", "GAIN");
    // The dashed AGND line at x 228 runs 2 outside the analog pour's right edge at 226.
    print.insert(print.end(), {
        // Reference designators.
        part::Text{QRectF(112, 88, 20, 9), QStringLiteral("U1"), 7, true},
        part::Text{QRectF(112, 174, 20, 9), QStringLiteral("U2"), 7, true},
        part::Text{QRectF(188, 156, 20, 9), QStringLiteral("U3"), 7, true},
        part::Text{QRectF(188, 204, 20, 9), QStringLiteral("U4"), 7, true},
        part::Text{QRectF(230, 120, 20, 9), QStringLiteral("U5"), 7, true},
        part::Text{QRectF(380, 292, 20, 9), QStringLiteral("U6"), 7, true},
        part::Text{QRectF(478, 40, 40, 9), QStringLiteral("PS1"), 7, true, Qt::AlignLeft},
        part::Text{QRectF(350, 276, 20, 9), QStringLiteral("Y1"), 7, true},
        part::ApprovalMarks{QPointF(180, 330), QPointF(424, 332)},
        // The analog ground's edge is marked so nobody routes a digital line across it.
        part::Line{QLineF(QPointF(228, 30), QPointF(228, 232)), 0.6, Qt::DashLine},
        part::Text{QRectF(196, 34, 30, 8), QStringLiteral("AGND"), 5},
    });
    return print;
}

// ---------------------------------------------------------------------------------------------
// Parts on the board

// The 37-pin D-sub seen from above: the steel shell against the bracket, the plastic body
// behind it with its two staggered rows of solder pins, and the board locks at both ends.
void paintDSub(QPainter &painter, const QRectF &area)
{
    // The shell is inset 10 at both ends and is 16 deep. The body starts at the shell's back edge,
    // is 6 shorter again at each end, and is also 16 deep. For the connector's (42, 70, 44, 224)
    // area that gives a shell over y 80 to 284 and a body from x 58 to 74 and y 86 to 278.
    const QRectF shell(area.left(), area.top() + 10, 16, area.height() - 20);
    const QLinearGradient steel =
        linearGradient(shell.topLeft(), shell.topRight(),
                       {{0, QColor(150, 154, 158)}, {0.3, QColor(226, 228, 230)}, {1, QColor(128, 132, 136)}});
    painter.setPen(QPen(QColor(84, 86, 90), 0.6));
    painter.setBrush(steel);
    painter.drawRect(shell);
    const QRectF body(shell.right(), shell.top() + 6, 16, shell.height() - 12);
    const QLinearGradient plastic = linearGradient(body.topLeft(), body.topRight(),
                                                   {{0, QColor(64, 64, 66)}, {1, QColor(26, 26, 28)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(plastic);
    painter.drawRoundedRect(body, 1.5, 1.5);
    // Board locks with their hex standoffs.
    for (const double y : {area.top() + 5, area.bottom() - 5}) {
        // Each lock is 10 high, centred 5 in from its end, and stops 14 short of the area's back
        // edge.
        const QRectF lock(area.left(), y - 5, area.width() - 14, 10);
        const QLinearGradient tin = linearGradient(lock.topLeft(), lock.bottomLeft(),
                                                   {{0, QColor(230, 230, 224)}, {1, QColor(140, 140, 134)}});
        painter.setPen(QPen(QColor(90, 90, 88), 0.5));
        painter.setBrush(tin);
        painter.drawRect(lock);
        QPolygonF hex;
        for (int k = 0; k < 6; ++k) {
            // Six corners 60° apart at radius 4.6 around (left + 8, y) form the hex nut. The
            // gradient's centre is up and to the left for a highlight, and a dark dot marks the
            // screw.
            const double angle = M_PI / 3 * k;
            hex << QPointF(area.left() + 8 + 4.6 * std::cos(angle), y + 4.6 * std::sin(angle));
        }
        const QRadialGradient nut = radialGradient(QPointF(area.left() + 7, y - 1.5), 6,
                                                   {{0, QColor(244, 244, 240)}, {1, QColor(120, 122, 124)}});
        painter.setBrush(nut);
        painter.drawPolygon(hex);
        painter.setBrush(QColor(40, 40, 42));
        painter.drawEllipse(QPointF(area.left() + 8, y), 1.8, 1.8);
    }
    // Solder pins.
    for (int pin = 0; pin < ConnectorPins; ++pin) {
        // Pins come from connectorPin, the same positions the traces start from, so each trace
        // ends on a drawn pad.
        const QPointF at = connectorPin(pin);
        paintPad(painter, QRectF(at.x() - 2.2, at.y() - 2.2, 4.4, 4.4));
        const QRadialGradient solder = radialGradient(at - QPointF(0.8, 0.8), 2.4,
                                                      {{0, QColor(250, 250, 244)}, {1, QColor(150, 150, 142)}});
        painter.setBrush(solder);
        painter.drawEllipse(at, 1.6, 1.6);
    }
}

// A single-row header with a black shunt over two of its posts.
void paintJumper(QPainter &painter, const QRectF &body, int posts, int shuntFrom)
{
    const QLinearGradient plastic = linearGradient(body.topLeft(), body.topRight(),
                                                   {{0, QColor(56, 56, 58)}, {1, QColor(24, 24, 26)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(plastic);
    painter.drawRect(body);
    // Posts sit at the middles of equal slices of the height: three posts on a 34-high body are
    // 11.33 apart, at 5.67, 17 and 28.33 from the top.
    const double pitch = body.height() / posts;
    for (int post = 0; post < posts; ++post) {
        const QPointF at(body.center().x(), body.top() + pitch * (post + 0.5));
        const QRectF square(at.x() - 2, at.y() - 2, 4, 4);
        const QLinearGradient gold = linearGradient(square.topLeft(), square.bottomRight(),
                                                    {{0, QColor(250, 226, 140)}, {1, QColor(170, 124, 40)}});
        painter.setBrush(gold);
        painter.drawRect(square);
    }
    // The shunt spans two slices starting at shuntFrom, inset 0.5 at each end, so shuntFrom 0
    // covers posts 0 and 1. shuntFrom must be at most posts - 2 for the shunt to stay on the
    // header.
    const QRectF shunt(body.left() - 0.5, body.top() + pitch * shuntFrom + 0.5, body.width() + 1, pitch * 2 - 1);
    const QLinearGradient cap =
        linearGradient(shunt.topLeft(), shunt.topRight(),
                       {{0, QColor(70, 70, 74)}, {0.4, QColor(36, 36, 38)}, {1, QColor(14, 14, 16)}});
    painter.setBrush(cap);
    painter.drawRoundedRect(shunt, 1.5, 1.5);
    painter.setPen(QPen(QColor(96, 96, 100), 0.6));
    painter.drawLine(QPointF(shunt.left() + 2, shunt.center().y()), QPointF(shunt.right() - 2, shunt.center().y()));
}

// An eight-position DIP switch: red body, white sliders, a slider up is ON.
void paintDipSwitch(QPainter &painter, const QRectF &body, unsigned onMask)
{
    const QLinearGradient plastic = linearGradient(body.topLeft(), body.bottomLeft(),
                                                   {{0, QColor(214, 52, 44)}, {1, QColor(150, 28, 24)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(plastic);
    painter.drawRoundedRect(body, 1.2, 1.2);
    // There are eight equal columns, 8.25 wide on a 66-wide switch. Each window is 1.6 inside its
    // column on both sides and 4 inside the body at top and bottom.
    const double pitch = body.width() / 8;
    for (int position = 0; position < 8; ++position) {
        const QRectF window(body.left() + pitch * position + 1.6, body.top() + 4, pitch - 3.2, body.height() - 8);
        painter.setBrush(QColor(70, 16, 14));
        painter.drawRect(window);
        // Bit n of onMask is position n from the left. A set bit puts the slider in the window's
        // top half and a clear one in its bottom half, each half less 0.6.
        const bool on = onMask & (1u << position);
        const QRectF slider(window.left() + 0.6, on ? window.top() + 0.6 : window.center().y(), window.width() - 1.2,
                            window.height() / 2 - 0.6);
        const QLinearGradient white = linearGradient(slider.topLeft(), slider.bottomRight(),
                                                     {{0, QColor(252, 252, 248)}, {1, QColor(196, 196, 190)}});
        painter.setBrush(white);
        painter.drawRect(slider);
    }
}

// A multi-turn cermet trimmer: blue box, brass adjusting screw at the top end.
void paintTrimmer(QPainter &painter, const QRectF &body)
{
    const QLinearGradient plastic =
        linearGradient(body.topLeft(), body.topRight(),
                       {{0, QColor(70, 110, 200)}, {0.5, QColor(40, 74, 168)}, {1, QColor(22, 44, 118)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(plastic);
    painter.drawRoundedRect(body, 1.5, 1.5);
    const QPointF screw(body.center().x(), body.top() + 6);
    const QRadialGradient brass = radialGradient(screw - QPointF(1.5, 1.5), 6,
                                                 {{0, QColor(252, 236, 170)}, {1, QColor(160, 120, 40)}});
    painter.setBrush(brass);
    painter.drawEllipse(screw, 4.2, 4.2);
    painter.setPen(QPen(QColor(90, 64, 20), 1.0));
    painter.drawLine(screw + QPointF(-3, 1.2), screw + QPointF(3, -1.2));
    painter.setFont(printFont(QStringLiteral("DejaVu Sans Condensed"), 5));
    painter.setPen(QColor(226, 232, 246));
    // The marking fills a box from 14 to 28 below the top, under the screw.
    painter.drawText(QRectF(body.left(), body.top() + 14, body.width(), 14), Qt::AlignCenter,
                     QStringLiteral("103\n3296"));
}

// The isolated DC/DC converter that makes the analog supplies: a black potted block.
void paintPowerModule(QPainter &painter, const QRectF &body)
{
    const QLinearGradient epoxy = linearGradient(body.topLeft(), body.bottomRight(),
                                                 {{0, QColor(54, 54, 56)}, {1, QColor(20, 20, 22)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(epoxy);
    painter.drawRoundedRect(body, 2, 2);
    painter.setPen(QPen(QColor(100, 100, 104, 160), 0.7));
    painter.drawLine(body.topLeft() + QPointF(1, 1), body.topRight() + QPointF(-1, 1));
    painter.setFont(printFont(QStringLiteral("DejaVu Sans"), 9, true));
    painter.setPen(ChipMarking);
    // The two text blocks start 6 and 20 below the top, both centred across the module.
    painter.drawText(body.adjusted(0, 6, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("DC/DC"));
    painter.setFont(printFont(QStringLiteral("DejaVu Sans Condensed"), 7));
    painter.drawText(body.adjusted(0, 20, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("5V IN  \u00b115V OUT\n1W  ISOLATED"));
}

void paintJumperShuntedAtTop(QPainter &painter, const QRectF &body)
{
    // Three posts with the shunt on the first two. Both range jumpers use it, matching their
    // top-end labels.
    paintJumper(painter, body, 3, 0);
}

// Fits the (painter, rectangle) shape of every function handed to part::Drawn here, and passes a
// fixed mask, so each position whose bit is set shows ON.
void paintFactorySwitch(QPainter &painter, const QRectF &body)
{
    // The factory base address.
    paintDipSwitch(painter, body, 0xcf);
}

// Each Drawn entry pairs a painter with one of the rectangles above, so the painted parts land
// where the highlights and traces expect them.
std::vector<Part> tallParts()
{
    return {
        part::Drawn{paintDSub, SignalConnector},
        part::Drawn{paintPowerModule, Converter5V},
        part::Electrolytic{QPointF(520, 124), 11},
        part::Electrolytic{QPointF(552, 124), 11},
        part::Electrolytic{QPointF(206, 82), 8},
        part::Drawn{paintTrimmer, Trimmers[0]},
        part::Drawn{paintTrimmer, Trimmers[1]},
        part::Drawn{paintTrimmer, Trimmers[2]},
        part::Drawn{paintJumperShuntedAtTop, RangeJumper},
        part::Drawn{paintJumperShuntedAtTop, PolarityJumper},
        part::Crystal{QRectF(354, 240, 11, 32)},
    };
}

std::vector<Part> flatParts()
{
    // Both multiplexers carry the same two-line marking.
    const QStringList mux = {QStringLiteral("DG408"), QStringLiteral("0518")};
    using Row = part::ChipRow;
    // The two resistor rows are given 8 parts and a (0, 6.5) step from y 104 and 190, 4 below each
    // multiplexer's top, close to its 6.75 lead pitch. The row given 8 parts and an 8.2 step from
    // x 444 lies above the address switch, whose columns are 8.25 apart.
    return {
        part::QuadFlat{BridgeChip, BridgePinsPerSide,
                       {QStringLiteral("Varnel"), QStringLiteral("VPB-9052"), QStringLiteral("0519 A2"),
                        QStringLiteral("TAIWAN")}},
        part::DualInline{Converter, 14, false, false, {QStringLiteral("VAD-1210"), QStringLiteral("12-BIT A/D  0521")}, 9},
        part::DualInline{Multiplexers[0], 8, true, true, mux, 6},
        part::DualInline{Multiplexers[1], 8, true, true, mux, 6},
        part::DualInline{Amplifier, 4, false, true, {QStringLiteral("INA"), QStringLiteral("0520")}, 5},
        part::DualInline{ReferenceChip, 4, false, true, {QStringLiteral("REF"), QStringLiteral("10.00")}, 5},
        part::Drawn{paintFactorySwitch, AddressSwitch},
        part::DualInline{QRectF(470, 234, 22, 16), 4, false, true, {QStringLiteral("93C46")}, 5},
        part::Label{QRectF(500, 300, 66, 22), QStringLiteral("S/N 1616-05210417")},
        // Input protection resistors along the multiplexers, decoupling beside every chip.
        Row{QPointF(104, 104), false, Row::Resistors, 8, QPointF(0, 6.5)},
        Row{QPointF(104, 190), false, Row::Resistors, 8, QPointF(0, 6.5)},
        Row{QPointF(138, 96), true, Row::Capacitors},
        Row{QPointF(138, 182), true, Row::Capacitors},
        Row{QPointF(174, 182), false, Row::Capacitors},
        Row{QPointF(174, 226), false, Row::Capacitors},
        Row{QPointF(262, 186), true, Row::Alternating, 4, QPointF(12, 0)},
        Row{QPointF(332, 186), true, Row::Capacitors},
        Row{QPointF(372, 222), false, Row::Capacitors},
        Row{QPointF(448, 296), false, Row::Capacitors},
        Row{QPointF(444, 114), true, Row::Resistors, 8, QPointF(8.2, 0)},
        part::Led{QPointF(540, 176)},
        part::Text{QRectF(526, 182, 30, 8), QStringLiteral("PWR"), 5},
    };
}

// The icon's parts: the D-sub along the bracket with its pins, the converter chip, the switch
// and the blue trimmers.
std::vector<IconMarks> iconParts()
{
    const QColor white(255, 255, 255);
    return {
        {QRect(4, 8, 3, 15), QColor(128, 128, 128)},
        {QRect(7, 9, 1, 1), white, 7, QPoint(0, 2)},
        {QRect(11, 10, 9, 4), QColor(0, 0, 0)},
        {QRect(22, 9, 6, 3), QColor(255, 0, 0)},
        {QRect(23, 10, 1, 1), white, 3, QPoint(2, 0)},
        {QRect(11, 17, 3, 5), QColor(0, 0, 255), 3, QPoint(4, 0)},
        {QRect(12, 17, 1, 1), QColor(255, 255, 0), 3, QPoint(4, 0)},
        {QRect(22, 16, 6, 6), QColor(0, 0, 0)},
    };
}

} // namespace

const CardPainting &analogCard()
{
    // Built on the first call and returned by reference afterwards, so the part lists are computed
    // once.
    static const CardPainting card{paintTraces, silkscreen(), flatParts(), tallParts(), iconParts()};
    return card;
}

} // namespace photo
