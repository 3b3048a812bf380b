// The desktop icons come from one drawing at every size: drawn at the classic icon's size, a
// drawing of that icon's pixels gives the same pixels back, and a card's drawing covers the
// same part of the frame at every size.
#include "tools/appicondrawing.h"

#include <QTest>
#include <QXmlStreamReader>

namespace {

// The smallest rectangle holding every pixel that is more than half opaque.
QRect opaqueBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 127)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

class TestAppIconDrawing : public QObject
{
    Q_OBJECT
private slots:
    void classicIconPixelsComeBack_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::newRow("Settings") << QStringLiteral(SETTINGS_SOURCE_DIR "/programs/settings/mainicon.ico");
        QTest::newRow("AnalogSettings") << QStringLiteral(SETTINGS_SOURCE_DIR "/programs/analogsettings/analogicon.ico");
    }
    void classicIconPixelsComeBack()
    {
        QFETCH(QString, icon);
        const QImage classic = QImage(icon).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!classic.isNull());
        const QImage drawn = renderIconDrawing(pixelIconDrawing(classic), IconFrame);
        QCOMPARE(drawn.size(), classic.size());
        for (int y = 0; y < classic.height(); ++y) {
            for (int x = 0; x < classic.width(); ++x) {
                const QRgb want = classic.pixel(x, y);
                const QRgb got = drawn.pixel(x, y);
                if (qAlpha(want) < 128)
                    QVERIFY2(qAlpha(got) == 0, qPrintable(QStringLiteral("pixel %1,%2 should be clear").arg(x).arg(y)));
                else
                    QVERIFY2(got == (want | 0xff000000u), qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
    }

    void cardDrawingScalesWithTheSize_data()
    {
        QTest::addColumn<QString>("card");
        QTest::newRow("nvd3072") << QStringLiteral("nvd3072");
        QTest::newRow("nva1616") << QStringLiteral("nva1616");
    }
    void cardDrawingScalesWithTheSize()
    {
        QFETCH(QString, card);
        const IconDrawing drawing = cardIconDrawing(card);
        QVERIFY(!drawing.isEmpty());
        const QRect frame = opaqueBounds(renderIconDrawing(drawing, IconFrame));
        QVERIFY(frame.width() > IconFrame * 3 / 4 && frame.height() > IconFrame * 3 / 4);
        for (const int size : {16, 22, 24, 48, 64, 128, 256}) {
            const QImage image = renderIconDrawing(drawing, size);
            QCOMPARE(image.size(), QSize(size, size));
            QCOMPARE(image.format(), QImage::Format_ARGB32);
            const QRect bounds = opaqueBounds(image);
            const qreal scale = qreal(size) / IconFrame;
            // Within a pixel of the classic frame scaled, at each edge.
            QVERIFY2(qAbs(bounds.left() - frame.left() * scale) <= 1 + scale
                         && qAbs(bounds.right() + 1 - (frame.right() + 1) * scale) <= 1 + scale
                         && qAbs(bounds.top() - frame.top() * scale) <= 1 + scale
                         && qAbs(bounds.bottom() + 1 - (frame.bottom() + 1) * scale) <= 1 + scale,
                     qPrintable(QStringLiteral("at %1 px the drawing covers %2,%3 %4x%5")
                                    .arg(size).arg(bounds.x()).arg(bounds.y()).arg(bounds.width()).arg(bounds.height())));
        }
        // More colours than the classic icon's sixteen: shaded, not flat.
        QSet<QRgb> colours;
        const QImage large = renderIconDrawing(drawing, 256);
        for (int y = 0; y < large.height(); ++y)
            for (int x = 0; x < large.width(); ++x)
                colours.insert(large.pixel(x, y));
        QVERIFY(colours.size() > 256);
    }

    // The SVG is well-formed and holds one element per shape of the drawing, in a 32-unit frame.
    void svgHoldsEveryShape()
    {
        const IconDrawing drawing = cardIconDrawing(QStringLiteral("nva1616"));
        QXmlStreamReader svg(iconDrawingSvg(drawing));
        int shapes = 0;
        QString viewBox;
        while (!svg.atEnd()) {
            if (svg.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (svg.name() == QLatin1String("svg"))
                viewBox = svg.attributes().value(QLatin1String("viewBox")).toString();
            if (svg.name() == QLatin1String("rect") || svg.name() == QLatin1String("ellipse"))
                ++shapes;
        }
        QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
        QCOMPARE(viewBox, QStringLiteral("0 0 32 32"));
        QCOMPARE(shapes, drawing.size());
    }

    void unknownCardHasNoDrawing()
    {
        QVERIFY(cardIconDrawing(QStringLiteral("nvx9999")).isEmpty());
    }
};

QTEST_MAIN(TestAppIconDrawing)
#include "tst_appicondrawing.moc"
