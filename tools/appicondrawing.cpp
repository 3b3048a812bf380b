/*
 * Builds icons as ordered lists of shapes in a 32-unit frame and turns each list into a raster
 * image or SVG text. cardIconDrawing returns a hand-laid picture for a known card name, while
 * pixelIconDrawing traces an existing image into flat strips one unit tall. Both renderers paint
 * shapes in list order, so later shapes cover earlier ones. Both also shrink an outlined shape by
 * half its 0.25 pen, so the raster and the SVG line up.
 */
#include "appicondrawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

namespace {

// Leaving outline as the default invalid QColor means no stroke, and radius 0 gives square
// corners; kind keeps its Rectangle default.
IconShape box(QRectF rect, QColor top, QColor bottom, qreal radius = 0, QColor outline = QColor())
{
    IconShape shape;
    shape.rect = rect;
    shape.top = top;
    shape.bottom = bottom;
    shape.radius = radius;
    shape.outline = outline;
    return shape;
}

// An ellipse inscribed in rect with the same vertical shading; it never gets an outline, and the
// renderers ignore radius for ellipses.
IconShape dot(QRectF rect, QColor top, QColor bottom)
{
    IconShape shape = box(rect, top, bottom);
    shape.kind = IconShape::Ellipse;
    return shape;
}

// What every card shares: the bracket, the board and its gold fingers, where the classic icon
// has them.
void addCard(IconDrawing &drawing)
{
    const QColor steelTop(226, 228, 232), steelBottom(150, 154, 160);
    const QColor boardTop(40, 160, 72), boardBottom(14, 98, 44), boardEdge(8, 70, 30);
    drawing << box(QRectF(1, 3, 3, 27), steelTop, steelBottom, 0.5, QColor(110, 112, 118));
    drawing << box(QRectF(0, 3, 2, 2), steelTop, steelBottom, 0.3);
    // The tab is added before the board, so the board covers its rows 24 to 25 and only the lower
    // part shows.
    drawing << box(QRectF(11, 24, 16, 4), boardTop, boardBottom, 0.5, boardEdge);
    drawing << box(QRectF(4, 6, 27, 19), boardTop, boardBottom, 1.2, boardEdge);
    // x runs 12, 14, ..., 24, giving seven fingers one unit wide with one-unit gaps, all inside
    // the tab's 11 to 27.
    for (int x = 12; x < 26; x += 2)
        drawing << box(QRectF(x, 25, 1, 3), QColor(255, 226, 110), QColor(196, 146, 28), 0.2);
}

void addChip(IconDrawing &drawing, QRectF rect)
{
    drawing << box(rect, QColor(78, 80, 88), QColor(22, 22, 26), 0.4, QColor(10, 10, 12));
}

void addPin(IconDrawing &drawing, QPointF centre, QColor top, QColor bottom)
{
    drawing << dot(QRectF(centre.x() - 0.55, centre.y() - 0.55, 1.1, 1.1), top, bottom);
}

// Settings' digital-input card: two chips and the three 50-pin headers.
IconDrawing digitalCard()
{
    IconDrawing drawing;
    addCard(drawing);
    addChip(drawing, QRectF(7, 9, 6, 4));
    addChip(drawing, QRectF(7, 15, 6, 4));
    // Each header is drawn before its pins so the pins sit on it. Pins step 2 down the centre line
    // from top + 1.5 while y stays below bottom − 0.5. The first header (10 to 23) gets y 11.5 to
    // 21.5, which is six pins; the taller ones (8 to 23) start at 9.5 and get seven.
    for (const QRectF header : {QRectF(15, 10, 3, 13), QRectF(21, 8, 3, 15), QRectF(26, 8, 3, 15)}) {
        addChip(drawing, header);
        for (qreal y = header.top() + 1.5; y < header.bottom() - 0.5; y += 2)
            addPin(drawing, QPointF(header.center().x(), y), QColor(255, 240, 120), QColor(210, 160, 20));
    }
    drawing << box(QRectF(7, 21, 5, 1), QColor(250, 250, 250), QColor(220, 220, 220));
    return drawing;
}

// AnalogSettings' analog-input card: the D-sub at the bracket, the converter, the address
// switch, the blue trimmers and the bridge chip.
IconDrawing analogCard()
{
    IconDrawing drawing;
    addCard(drawing);
    drawing << box(QRectF(4, 8, 3.5, 15), QColor(200, 202, 208), QColor(112, 114, 122), 0.6, QColor(80, 82, 90));
    for (qreal y = 9.5; y < 22; y += 2)
        addPin(drawing, QPointF(5.75, y), QColor(255, 255, 255), QColor(190, 190, 196));
    addChip(drawing, QRectF(11, 10, 9, 4));
    drawing << box(QRectF(22, 9, 6, 3), QColor(236, 48, 40), QColor(160, 16, 16), 0.4, QColor(110, 10, 10));
    for (qreal x = 23.5; x < 28; x += 2)
        drawing << box(QRectF(x - 0.5, 10, 1, 1.2), QColor(255, 255, 255), QColor(214, 214, 214), 0.2);
    for (qreal x = 11; x < 20; x += 4) {
        drawing << box(QRectF(x, 17, 3, 5), QColor(70, 110, 250), QColor(20, 40, 170), 0.5, QColor(10, 20, 110));
        drawing << dot(QRectF(x + 0.7, 17.4, 1.6, 1.6), QColor(255, 240, 120), QColor(210, 160, 20));
    }
    addChip(drawing, QRectF(22, 16, 6, 6));
    return drawing;
}

// The 'g' format drops trailing zeros, so 5.0 is written as 5 and 0.125 as 0.125.
QString number(qreal value)
{
    return QString::number(value, 'g', 6);
}

QString colourName(const QColor &colour)
{
    return colour.name(QColor::HexRgb);
}

} // namespace

// Names are compared exactly and case-sensitively; any other name yields an empty drawing, which
// renders to a fully transparent image and an SVG with no shapes.
IconDrawing cardIconDrawing(const QString &card)
{
    if (card == QLatin1String("nvd3072"))
        return digitalCard();
    if (card == QLatin1String("nva1616"))
        return analogCard();
    return IconDrawing();
}

IconDrawing pixelIconDrawing(const QImage &icon)
{
    // Converting to ARGB32 first makes pixel() return unpremultiplied values; scaled() with its
    // defaults ignores the aspect ratio and picks pixels without smoothing.
    const QImage image = icon.convertToFormat(QImage::Format_ARGB32).scaled(IconFrame, IconFrame);
    IconDrawing drawing;
    for (int y = 0; y < image.height(); ++y) {
        int x = 0;
        while (x < image.width()) {
            const QRgb pixel = image.pixel(x, y);
            int end = x + 1;
            // Runs compare the whole ARGB value, so a change only in alpha also ends a run; a row
            // reading A A B B B yields strips 2 and 3 wide.
            while (end < image.width() && image.pixel(end, y) == pixel)
                ++end;
            // Pixels at least half opaque become fully opaque strips, since the colour keeps only
            // red, green and blue; fainter ones leave a gap.
            if (qAlpha(pixel) >= 128) {
                const QColor colour(qRed(pixel), qGreen(pixel), qBlue(pixel));
                drawing << box(QRectF(x, y, end - x, 1), colour, colour);
            }
            x = end;
        }
    }
    return drawing;
}

QImage renderIconDrawing(const IconDrawing &drawing, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // One frame unit becomes size / 32 pixels, so at 256 the factor is 8 and the 0.25 pen below is
    // 2 pixels wide.
    painter.scale(qreal(size) / IconFrame, qreal(size) / IconFrame);
    for (const IconShape &shape : drawing) {
        // The gradient runs straight down the shape's own rect, as the SVG gradient does from y1 0
        // to y2 1.
        QLinearGradient gradient(shape.rect.topLeft(), shape.rect.bottomLeft());
        gradient.setColorAt(0, shape.top);
        gradient.setColorAt(1, shape.bottom);
        painter.setBrush(gradient);
        if (shape.outline.isValid()) {
            QPen pen(shape.outline, 0.25);
            painter.setPen(pen);
        } else {
            painter.setPen(Qt::NoPen);
        }
        // An outline lies inside the shape, as in the SVG the rectangle is inset by half the pen.
        const qreal inset = shape.outline.isValid() ? 0.125 : 0;
        const QRectF rect = shape.rect.adjusted(inset, inset, -inset, -inset);
        if (shape.kind == IconShape::Ellipse)
            painter.drawEllipse(rect);
        else if (shape.radius > 0)
            painter.drawRoundedRect(rect, shape.radius, shape.radius);
        else
            painter.drawRect(rect);
    }
    // The painter must be ended before the image is converted, as it is still painting on it.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Every shaded shape gets its own linearGradient, numbered shade1, shade2 and so on in drawing
// order; its default bounding-box units make 0 to 1 span that shape's height. A shape with equal
// top and bottom is filled with the plain colour instead, so pixel drawings emit no defs.
QByteArray iconDrawingSvg(const IconDrawing &drawing)
{
    QString defs;
    QString body;
    int gradients = 0;
    for (const IconShape &shape : drawing) {
        QString fill = colourName(shape.top);
        if (shape.top != shape.bottom) {
            const QString id = QStringLiteral("shade%1").arg(++gradients);
            defs += QStringLiteral("    <linearGradient id=\"%1\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                                   "<stop offset=\"0\" stop-color=\"%2\"/><stop offset=\"1\" stop-color=\"%3\"/>"
                                   "</linearGradient>\n")
                        .arg(id, colourName(shape.top), colourName(shape.bottom));
            fill = QStringLiteral("url(#%1)").arg(id);
        }
        QString stroke;
        qreal inset = 0;
        if (shape.outline.isValid()) {
            stroke = QStringLiteral(" stroke=\"%1\" stroke-width=\"0.25\"").arg(colourName(shape.outline));
            inset = 0.125;
        }
        const QRectF rect = shape.rect.adjusted(inset, inset, -inset, -inset);
        if (shape.kind == IconShape::Ellipse) {
            body += QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\"%6/>\n")
                        .arg(number(rect.center().x()), number(rect.center().y()), number(rect.width() / 2),
                             number(rect.height() / 2), fill, stroke);
        } else {
            // Only rx is written; SVG then uses the same value for ry, as drawRoundedRect does
            // with equal radii.
            const QString corners = shape.radius > 0
                ? QStringLiteral(" rx=\"%1\"").arg(number(shape.radius))
                : QString();
            body += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"%5 fill=\"%6\"%7/>\n")
                        .arg(number(rect.x()), number(rect.y()), number(rect.width()), number(rect.height()),
                             corners, fill, stroke);
        }
    }
    // The viewBox is the 32-unit frame while width and height are fixed at 256, so a viewer
    // showing the file at its own size scales by 8.
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                                 "viewBox=\"0 0 %1 %1\">\n")
                      .arg(IconFrame);
    if (!defs.isEmpty())
        svg += QStringLiteral("  <defs>\n") + defs + QStringLiteral("  </defs>\n");
    svg += body + QStringLiteral("</svg>\n");
    return svg.toUtf8();
}
