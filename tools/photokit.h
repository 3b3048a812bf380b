#pragma once

// What the generated card photographs share: the PCI board with its edge connector, mounting
// holes and bracket, the common parts, the layers with their shadows, lighting and grain, and
// the writers of the JPEG and the icon.
//
// A photograph is painted at twice its size and scaled down, which gives the soft edges of a
// camera picture; grain, lighting and shadows are added so it does not look like a drawing.
// Everything is fixed (pseudo-random numbers with fixed seeds), so every run writes the same
// bytes.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <variant>
#include <vector>

class QPainter;

namespace photo {

constexpr int PhotoWidth = 600;
constexpr int PhotoHeight = 407;
constexpr int Oversample = 2;

// The card outline: the board proper and the tab carrying the edge connector.
const QRectF Board(44, 24, 548, 338);
const QRectF ConnectorTab(196, 340, 276, 52);
const QPointF MountingHoles[] = {{66, 46}, {66, 340}, {571, 340}, {496, 36}};

const QColor Silkscreen(236, 236, 226);
const QColor ChipMarking(196, 198, 196);
const QColor Laminate(24, 96, 50);
const QColor CopperUnderMask(44, 126, 62);

constexpr double FingerPitch = 4.0;
constexpr int FingerCount = 62;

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

int clampByte(double value);

// Layers: transparent, oversampled; a painter on one works in photograph coordinates.
QImage newLayer();
void beginPainting(QPainter &painter, QImage &layer);
// A soft black shadow of a layer's coverage with the given strength.
QImage shadowOf(const QImage &layer, int radius, double strength);

// The bare board.
QPainterPath boardOutline();
void paintLaminate(QImage &layer, const QPainterPath &outline);
void paintEdgeConnector(QPainter &painter);
void paintMountingHoles(QPainter &painter);
// The centre of an edge-connector contact, and where the contacts begin at the top.
double fingerCentre(int contact);
double fingerTop();
// A contact's trace up from the connector to a via into the inner layers.
void paintContactToVia(QPainter &painter, int contact);

// Copper under the mask, vias and pads.
void paintGroundPours(QPainter &painter, const std::vector<QPolygonF> &pours);
// count vias at random places of area (fixed by the seed), none inside keepOut.
void scatterVias(QPainter &painter, uint64_t seed, int count, const QRectF &area, const QRectF &keepOut);
void strokeTrace(QPainter &painter, const QPolygonF &points, double width = 1.1);
void paintVia(QPainter &painter, const QPointF &centre, double radius = 1.6);
void paintPad(QPainter &painter, const QRectF &pad);
// Routes: corners cut at 45 degrees, and jogs from one point to another.
QPolygonF chamfered(const QPolygonF &corners, double cut = 4);
QPolygonF horizontalJog(QPointF from, QPointF to, double turnX);
QPolygonF verticalJog(QPointF from, QPointF to, double level);

// Silkscreen print.
void silkText(QPainter &painter, const QRectF &box, const QString &text, int pixelSize, bool bold = false,
              Qt::Alignment alignment = Qt::AlignCenter, double rotation = 0);
void silkOutline(QPainter &painter, const QRectF &box);
// The maker's name in bold italic, underlined, from the top-left corner at.
void silkMakerLogo(QPainter &painter, const QPointF &at);
// The flammability rating in its box, and the CE mark.
void silkApprovalMarks(QPainter &painter, const QPointF &rating, const QPointF &ce);

// Parts.
void paintDualInline(QPainter &painter, const QRectF &body, int pinsPerSide, bool vertical, bool gullWing,
                     const QStringList &marking, int markingSize);
void paintQuadFlat(QPainter &painter, const QRectF &body, int pinsPerSide, const QStringList &marking);
void paintChipPart(QPainter &painter, const QPointF &centre, bool vertical, bool resistor);
void paintResistorNetwork(QPainter &painter, const QRectF &body, const QString &marking);
void paintElectrolytic(QPainter &painter, const QPointF &centre, double radius);
void paintCrystal(QPainter &painter, const QRectF &body);
void paintLed(QPainter &painter, const QPointF &centre);
void paintLabel(QPainter &painter, const QRectF &box, const QString &serial);

// Colours along a gradient, and the gradients the parts are lit with.
struct Stop
{
    double at;
    QColor colour;
};
QLinearGradient linearGradient(const QPointF &from, const QPointF &to, std::initializer_list<Stop> stops);
QRadialGradient radialGradient(const QPointF &centre, double radius, std::initializer_list<Stop> stops);
// The font of print on a part or the board.
QFont printFont(const QString &family, int pixelSize, bool bold = false, bool italic = false);

// The kinds of things a card carries, each with where it goes. A card is lists of them, painted
// in their order, so a card's file holds its parts as tables and only the painting of its own
// kinds of part as code.
namespace part {
// Silkscreen print.
struct Text
{
    QRectF box;
    QString text;
    int pixelSize;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignCenter;
};
struct Outline
{
    QRectF box;
};
struct Marker // a filled mark, such as a pin-1 triangle
{
    QPolygonF shape;
};
struct Line
{
    QLineF line;
    double width;
    Qt::PenStyle style;
};
struct MakerLogo
{
    QPointF at;
};
struct ApprovalMarks
{
    QPointF rating;
    QPointF ce;
};
// Parts.
struct DualInline
{
    QRectF body;
    int pinsPerSide;
    bool vertical;
    bool gullWing;
    QStringList marking;
    int markingSize;
};
struct QuadFlat
{
    QRectF body;
    int pinsPerSide;
    QStringList marking;
};
// A row of surface-mount resistors or capacitors, from first on by step.
struct ChipRow
{
    enum Kind { Capacitors, Resistors, Alternating }; // Alternating: a resistor first
    QPointF first;
    bool vertical;
    Kind kind;
    int count = 1;
    QPointF step = {};
};
struct ResistorNetwork
{
    QRectF body;
    QString marking;
};
struct Electrolytic
{
    QPointF centre;
    double radius;
};
struct Crystal
{
    QRectF body;
};
struct Led
{
    QPointF centre;
};
struct Label
{
    QRectF box;
    QString serial;
};
// A part of a kind only one card has, painted by that card's own function.
struct Drawn
{
    void (*paint)(QPainter &painter, const QRectF &body);
    QRectF body;
};
} // namespace part

using Part = std::variant<part::Text, part::Outline, part::Marker, part::Line, part::MakerLogo, part::ApprovalMarks,
                          part::DualInline, part::QuadFlat, part::ChipRow, part::ResistorNetwork, part::Electrolytic,
                          part::Crystal, part::Led, part::Label, part::Drawn>;
void paintParts(QPainter &painter, const std::vector<Part> &parts);

// Rectangles of one colour on the icon: count of them, from first on by step.
struct IconMarks
{
    QRect first;
    QColor colour;
    int count = 1;
    QPoint step = {};
};

// What one card paints on the common board and on its icon.
struct CardPainting
{
    // Copper under the mask, clipped to the board: the routes are worked out from the places
    // of the parts they join, so they stay code.
    void (*traces)(QPainter &painter);
    std::vector<Part> silkscreen; // print, clipped to the board
    std::vector<Part> flatParts;
    std::vector<Part> tallParts;
    std::vector<IconMarks> iconParts; // on the icon's card
};

// The whole photograph: background, board, parts, bracket, shadows, lighting and grain.
QImage paintPhoto(const CardPainting &card);

QByteArray encodeJpeg(const QImage &image, int quality);
// The quality whose file comes closest to targetSize bytes.
QByteArray encodeNearTargetSize(const QImage &image, unsigned long targetSize, int *chosenQuality);

// The program icon: the card seen almost edge on, its bracket on the left and its contacts at
// the bottom, with the card's icon parts on it.
QImage paintCardIcon(const CardPainting &card);

// One 32 x 32 image in the 16 standard colours, with an AND mask for transparency.
QByteArray encodeIcon(const QImage &icon);

bool writeFile(const QString &path, const QByteArray &data);

} // namespace photo
