#include "setupctrls/boardzoom.h"

#include <QTest>

class TestBoardZoom : public QObject
{
    Q_OBJECT

private slots:
    void edgesScaleOnTheirOwn_data();
    void edgesScaleOnTheirOwn();
    void stepsGoAlongTheUsualFactors_data();
    void stepsGoAlongTheUsualFactors();
    void fitKeepsTheBoardInTheClientArea_data();
    void fitKeepsTheBoardInTheClientArea();
};

void TestBoardZoom::edgesScaleOnTheirOwn_data()
{
    QTest::addColumn<QRect>("laidOut");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QRect>("shown");
    QTest::newRow("100 %") << QRect(160, 80, 25, 217) << 1.0 << QRect(160, 80, 25, 217);
    QTest::newRow("200 %") << QRect(160, 80, 25, 217) << 2.0 << QRect(320, 160, 50, 434);
    // 25 * 1.5 is 37.5, but the edges are 240 and 277.5 -> 278: the width follows the edges.
    QTest::newRow("150 %") << QRect(160, 80, 25, 217) << 1.5 << QRect(240, 120, 38, 326);
    QTest::newRow("neighbour at 150 %") << QRect(185, 80, 25, 217) << 1.5 << QRect(278, 120, 37, 326);
    // Halves round up, left of and above the origin too: the size does not depend on the place.
    QTest::newRow("negative place") << QRect(-3, -5, 10, 10) << 0.5 << QRect(-1, -2, 5, 5);
    QTest::newRow("positive place") << QRect(3, 5, 10, 10) << 0.5 << QRect(2, 3, 5, 5);
}

void TestBoardZoom::edgesScaleOnTheirOwn()
{
    QFETCH(QRect, laidOut);
    QFETCH(double, zoom);
    QFETCH(QRect, shown);
    QCOMPARE(BoardZoom::zoomedRect(laidOut, zoom), shown);
}

void TestBoardZoom::stepsGoAlongTheUsualFactors_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("up");
    QTest::addColumn<double>("down");
    QTest::newRow("100 %") << 1.0 << 1.1 << 0.9;
    QTest::newRow("between steps") << 1.6 << 1.75 << 1.5;
    QTest::newRow("a hair above a step") << 2.0000000001 << 2.5 << 1.75;
    QTest::newRow("smallest") << BoardZoom::Minimum << 1.0 / 3.0 << BoardZoom::Minimum;
    QTest::newRow("largest") << BoardZoom::Maximum << BoardZoom::Maximum << 4.0;
}

void TestBoardZoom::stepsGoAlongTheUsualFactors()
{
    QFETCH(double, from);
    QFETCH(double, up);
    QFETCH(double, down);
    QCOMPARE(BoardZoom::stepUp(from), up);
    QCOMPARE(BoardZoom::stepDown(from), down);
}

void TestBoardZoom::fitKeepsTheBoardInTheClientArea_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<int>("reservedTop");
    QTest::addColumn<double>("zoom");
    // A maximised window: a 1600 x 955 client area under a menu bar and a caption. Centred on
    // the outer 1600 x 1000, the board may be 1000 - 2 * 30 = 940 high below a 30-pixel title
    // line, and 2 * 955 - 1000 = 910 high to end inside the client area.
    QTest::newRow("height limits") << QSize(1600, 955) << QSize(1600, 1000) << true << QPoint() << 30 << 910.0 / 407;
    QTest::newRow("title line limits") << QSize(1600, 955) << QSize(1600, 1000) << true << QPoint() << 100 << 800.0 / 407;
    QTest::newRow("width limits") << QSize(700, 955) << QSize(704, 1000) << true << QPoint() << 0 << 696.0 / 600;
    // A board that does not centre itself grows from where it stands.
    QTest::newRow("not centred") << QSize(900, 700) << QSize(900, 750) << false << QPoint(134, 74) << 0 << 766.0 / 600;
    QTest::newRow("no room") << QSize(100, 20) << QSize(100, 80) << true << QPoint() << 0 << BoardZoom::Minimum;
    QTest::newRow("room to spare") << QSize(9000, 9000) << QSize(9000, 9000) << true << QPoint() << 0 << BoardZoom::Maximum;
}

void TestBoardZoom::fitKeepsTheBoardInTheClientArea()
{
    QFETCH(QSize, client);
    QFETCH(QSize, outer);
    QFETCH(bool, centred);
    QFETCH(QPoint, place);
    QFETCH(int, reservedTop);
    QFETCH(double, zoom);
    BoardZoom::FitRoom room{QSize(600, 407), client, outer, centred, place, reservedTop};
    const double fitted = BoardZoom::fitZoom(room);
    QCOMPARE(fitted, zoom);
    if (zoom == BoardZoom::Minimum || zoom == BoardZoom::Maximum)
        return;
    // Placed as the board places itself, it lies wholly in the room.
    const QSize size = BoardZoom::zoomedSize(room.designSize, fitted);
    const QPoint at = centred ? QPoint((outer.width() - size.width()) / 2, (outer.height() - size.height()) / 2) : place;
    const QRect shown(at, size);
    QVERIFY2(QRect(0, reservedTop, client.width(), client.height() - reservedTop).contains(shown),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(size.width()).arg(size.height())));
}

QTEST_MAIN(TestBoardZoom)
#include "tst_boardzoom.moc"
