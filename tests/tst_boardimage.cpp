/*
 * Tests for TBoardImage using Qt Test. Each private slot builds a fresh control, sets its picture,
 * size, flags or parent, then checks the state it derives or the pixels it renders. Each
 * data-driven slot is paired with a _data slot whose rows QFETCH reads back by column name.
 * Centring, recording the laid-out position and design-mode resizing happen only while painting,
 * so those checks go through renderOnce or render into a QImage. solidImage supplies the pictures,
 * and QTEST_MAIN builds the application and runs the slots.
 */
#include "setupctrls/boardimage.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/componentstate.h"
#include "toolkit/message.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Makes an opaque RGB32 picture of a single colour, so any pixel read back from a rendering can be
// compared exactly with the fill colour.
QImage solidImage(int width, int height, QColor color = Qt::darkGreen)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}


} // namespace

class TestBoardImage : public QObject
{
    Q_OBJECT

private slots:
    void newImageHasItsInitialState();
    void pictureSetsAspectRatioAndAutoSize();
    void clearedPictureKeepsRatioAndLosesOpaqueMark();
    void opaqueMark_data();
    void opaqueMark();
    void destRect_data();
    void destRect();
    void canAutoSizeFollowsAlign_data();
    void canAutoSizeFollowsAlign();
    void settersRecomputeOnlyOnChange();
    void firstPaintRecordsLaidOutPositionOnce();
    void centresOnParentInEveryPaintOnly();
    void centringGoesNegativeInSmallParent();
    void stayWhereLaidOutWithoutCenterOnForm();
    void designModeScalesHeightAndDoesNotCentre();
    void designModeDrawsADashedOutline();
    void startTourWithoutFirstDoesNothing();
    void paintDrawsPictureStretched();
    void uncoveredPartShowsThePanelFace_data();
    void uncoveredPartShowsThePanelFace();
};

void TestBoardImage::newImageHasItsInitialState()
{
    TBoardImage image;
    QCOMPARE(image.size(), QSize(105, 105));
    // With no picture the ratio is 1.0, which matches the square 105 x 105 default.
    QCOMPARE(image.aspectRatio(), 1.0);
    QVERIFY(image.autoSize());
    QVERIFY(image.scale());
    QVERIFY(image.centerOnForm());
    QVERIFY(!image.stretch());
    QVERIFY(!image.center());
    QVERIFY(!image.transparent());
    QVERIFY(!image.positionRecorded());
    QVERIFY(image.first() == nullptr);
    QVERIFY(image.menu() == nullptr);
    QVERIFY(!image.picture()->hasGraphic());
    // Its picture was never set, so it is still the opaque panel it was made as.
    QVERIFY(image.isOpaque());
}

void TestBoardImage::pictureSetsAspectRatioAndAutoSize()
{
    TBoardImage image;
    image.move(134, 74);
    image.picture()->setImage(solidImage(600, 407));
    // The ratio is height over width, 407 / 600. With AutoSize on, setting the picture also
    // resizes the control to 600 x 407 without moving it from 134, 74.
    QCOMPARE(image.aspectRatio(), 407.0 / 600.0);
    QCOMPARE(image.geometry(), QRect(134, 74, 600, 407));

    TBoardImage fixed;
    fixed.setAutoSize(false);
    fixed.resize(300, 200);
    // With AutoSize off, the ratio still follows the picture (100 / 50 = 2.0), but the 300 x 200
    // size stays.
    fixed.picture()->setImage(solidImage(50, 100));
    QCOMPARE(fixed.aspectRatio(), 2.0);
    QCOMPARE(fixed.size(), QSize(300, 200));
}

void TestBoardImage::clearedPictureKeepsRatioAndLosesOpaqueMark()
{
    TBoardImage image;
    image.picture()->setImage(solidImage(600, 407));
    QVERIFY(image.isOpaque());
    image.resize(10, 10);
    // Clearing keeps the last picture's ratio and the current 10 x 10 size, and drops only the
    // opaque mark.
    image.picture()->clear();
    QCOMPARE(image.aspectRatio(), 407.0 / 600.0);
    QCOMPARE(image.size(), QSize(10, 10));
    QVERIFY(!image.isOpaque());
}

void TestBoardImage::opaqueMark_data()
{
    QTest::addColumn<QSize>("control");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("opaque");
    // A control is opaque when the picture reaches both its width and its height, or when the
    // picture is stretched to fill it, but not when transparent. One pixel short in either
    // direction (99 against 100) is enough to lose the mark.
    QTest::newRow("covers exactly") << QSize(600, 407) << QSize(600, 407) << false << false << true;
    QTest::newRow("larger than control") << QSize(100, 100) << QSize(200, 150) << false << false << true;
    QTest::newRow("narrower") << QSize(100, 100) << QSize(99, 150) << false << false << false;
    QTest::newRow("lower") << QSize(100, 100) << QSize(150, 99) << false << false << false;
    QTest::newRow("small but stretched") << QSize(100, 100) << QSize(10, 10) << true << false << true;
    QTest::newRow("transparent stretched") << QSize(100, 100) << QSize(100, 100) << true << true << false;
}

void TestBoardImage::opaqueMark()
{
    QFETCH(QSize, control);
    QFETCH(QSize, picture);
    QFETCH(bool, stretch);
    QFETCH(bool, transparent);
    QFETCH(bool, opaque);
    TBoardImage image;
    image.setAutoSize(false);
    image.resize(control);
    image.setStretch(stretch);
    image.setTransparent(transparent);
    image.picture()->setImage(solidImage(picture.width(), picture.height()));
    // The control's Transparent setting is passed on to its picture.
    QCOMPARE(image.picture()->transparent(), transparent);
    QCOMPARE(image.isOpaque(), opaque);
}

void TestBoardImage::destRect_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("center");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("expected");
    // The control is 200 x 100. Stretch fills it whatever Center says. Centring halves the spare
    // room with truncation, so (200 - 41) / 2 = 79 and (100 - 31) / 2 = 34, and a larger picture
    // gets negative offsets, such as (200 - 301) / 2 = -50.
    QTest::newRow("stretched") << true << true << QSize(40, 30) << QRect(0, 0, 200, 100);
    QTest::newRow("top left") << false << false << QSize(40, 30) << QRect(0, 0, 40, 30);
    QTest::newRow("centred") << false << true << QSize(41, 31) << QRect(79, 34, 41, 31);
    QTest::newRow("centred larger") << false << true << QSize(301, 150) << QRect(-50, -25, 301, 150);
}

void TestBoardImage::destRect()
{
    QFETCH(bool, stretch);
    QFETCH(bool, center);
    QFETCH(QSize, picture);
    QFETCH(QRect, expected);
    TBoardImage image;
    image.setAutoSize(false);
    image.resize(200, 100);
    image.setStretch(stretch);
    image.setCenter(center);
    image.picture()->setImage(solidImage(picture.width(), picture.height()));
    QCOMPARE(image.destRect(), expected);
}

void TestBoardImage::canAutoSizeFollowsAlign_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QSize>("expected");
    // Width and height start at 1 x 1. Only the dimensions the alignment leaves free take the
    // picture's 600 x 407: left and right set the width, top and bottom set the height, and client
    // sets neither.
    QTest::newRow("none") << int(tk::alNone) << QSize(600, 407);
    QTest::newRow("left") << int(tk::alLeft) << QSize(600, 1);
    QTest::newRow("right") << int(tk::alRight) << QSize(600, 1);
    QTest::newRow("top") << int(tk::alTop) << QSize(1, 407);
    QTest::newRow("bottom") << int(tk::alBottom) << QSize(1, 407);
    QTest::newRow("client") << int(tk::alClient) << QSize(1, 1);
}

void TestBoardImage::canAutoSizeFollowsAlign()
{
    QFETCH(int, align);
    QFETCH(QSize, expected);
    TBoardImage image;
    image.picture()->setImage(solidImage(600, 407));
    image.setAlign(tk::TAlign(align));
    int width = 1, height = 1;
    // canAutoSize returns true in every row, and its answer is read from the width and height
    // passed by reference.
    QVERIFY(image.canAutoSize(width, height));
    QCOMPARE(QSize(width, height), expected);

    // While designed, an empty picture leaves the size alone.
    TBoardImage empty;
    tk::setDesigning(&empty, true);
    width = 7, height = 9;
    QVERIFY(empty.canAutoSize(width, height));
    QCOMPARE(QSize(width, height), QSize(7, 9));
}

void TestBoardImage::settersRecomputeOnlyOnChange()
{
    // With AutoSize on, a recomputation snaps the control back to the picture's size, which
    // shows whether a setter re-ran it.
    TBoardImage image;
    image.picture()->setImage(solidImage(60, 40));
    // All three setters take one bool, so they fit in one initializer list of member pointers.
    // Each flag starts false, so setting it false is no change and leaves the shrunken 10 x 10
    // size in place.
    const auto setters = {&TBoardImage::setStretch, &TBoardImage::setCenter, &TBoardImage::setTransparent};
    for (auto setter : setters) {
        image.resize(10, 10);
        (image.*setter)(false);
        QCOMPARE(image.size(), QSize(10, 10));
        (image.*setter)(true);
        QCOMPARE(image.size(), QSize(60, 40));
        (image.*setter)(false);
    }
    image.resize(10, 10);
    // Scale starts true, so setScale(true) changes nothing, while turning it off recomputes and
    // snaps the control back to 60 x 40.
    image.setScale(true);
    QCOMPARE(image.size(), QSize(10, 10));
    image.setScale(false);
    QCOMPARE(image.size(), QSize(60, 40));
}

void TestBoardImage::firstPaintRecordsLaidOutPositionOnce()
{
    QWidget window;
    window.resize(800, 600);
    TBoardImage image(&window);
    image.setAutoSize(false);
    image.setGeometry(134, 74, 600, 407);
    // The first paint records the laid-out 134, 74 and then centres the control in the 800 x 600
    // parent: (800 - 600) / 2 = 100 and (600 - 407) / 2 = 96.
    renderOnce(image);
    QVERIFY(image.positionRecorded());
    QCOMPARE(image.designLeft(), 134);
    QCOMPARE(image.designTop(), 74);
    QCOMPARE(image.pos(), QPoint(100, 96));
    // A later move followed by a paint must not overwrite the recorded design position.
    image.move(5, 5);
    renderOnce(image);
    QCOMPARE(image.designLeft(), 134);
    QCOMPARE(image.designTop(), 74);
}

void TestBoardImage::centresOnParentInEveryPaintOnly()
{
    QWidget window;
    window.resize(800, 600);
    TBoardImage image(&window);
    image.setAutoSize(false);
    image.setGeometry(0, 0, 601, 407);
    renderOnce(image);
    // The control is centred from the start, at (800 - 601) / 2 = 99 and (600 - 407) / 2 = 96.
    QCOMPARE(image.pos(), QPoint(99, 96));
    window.resize(1001, 700);
    // Resizing the parent alone does not move the control, but the next paint does: (1001 - 601) /
    // 2 = 200 and (700 - 407) / 2 = 146.
    QCOMPARE(image.pos(), QPoint(99, 96));
    renderOnce(image);
    QCOMPARE(image.pos(), QPoint(200, 146));
}

void TestBoardImage::centringGoesNegativeInSmallParent()
{
    QWidget window;
    window.resize(301, 200);
    TBoardImage image(&window);
    image.setAutoSize(false);
    image.setGeometry(0, 0, 600, 407);
    renderOnce(image);
    // Integer division truncates toward zero: -299 / 2 is -149, -207 / 2 is -103.
    QCOMPARE(image.pos(), QPoint(-149, -103));
}

void TestBoardImage::stayWhereLaidOutWithoutCenterOnForm()
{
    QWidget window;
    window.resize(800, 600);
    TBoardImage image(&window);
    image.setAutoSize(false);
    image.setCenterOnForm(false);
    image.setGeometry(134, 74, 600, 407);
    renderOnce(image);
    // With CenterOnForm off, painting keeps the laid-out position instead of the centred (100,
    // 96).
    QCOMPARE(image.pos(), QPoint(134, 74));
}

void TestBoardImage::designModeScalesHeightAndDoesNotCentre()
{
    QWidget window;
    window.resize(1000, 1000);
    TBoardImage image(&window);
    tk::setDesigning(&image, true);
    image.setAutoSize(false);
    image.picture()->setImage(solidImage(600, 407));
    image.setGeometry(10, 20, 600, 100);
    renderOnce(image);
    // In design mode the paint sets the height to width times ratio, 600 × 407 / 600 = 407, and
    // keeps the position where centring in the 1000 x 1000 parent would have moved it.
    QCOMPARE(image.geometry(), QRect(10, 20, 600, 407));
}

void TestBoardImage::designModeDrawsADashedOutline()
{
    TBoardImage image;
    tk::setDesigning(&image, true);
    image.setAutoSize(false);
    image.setScale(false);
    image.resize(60, 40);
    QImage shown(60, 40, QImage::Format_RGB32);
    shown.fill(Qt::white);
    image.render(&shown);
    // A pixel counts as drawn when its grey level is below 64 against the white fill.
    const auto dark = [&shown](int x, int y) { return qGray(shown.pixel(x, y)) < 64; };
    // Dashes, not a solid line, along every edge; nothing inside.
    int top = 0, bottom = 0, left = 0, right = 0;
    for (int x = 0; x < 60; ++x) {
        top += dark(x, 0);
        bottom += dark(x, 39);
    }
    for (int y = 0; y < 40; ++y) {
        left += dark(0, y);
        right += dark(59, y);
    }
    const QString counts = QStringLiteral("%1 %2 %3 %4").arg(top).arg(bottom).arg(left).arg(right);
    // A solid line would darken every pixel of an edge, and a missing one none. The bounds accept
    // about a third to nine tenths of the 60-pixel and 40-pixel edges.
    QVERIFY2(top > 20 && top < 55 && bottom > 20 && bottom < 55, qPrintable(counts));
    QVERIFY2(left > 12 && left < 37 && right > 12 && right < 37, qPrintable(counts));
    QVERIFY(!dark(30, 20));
}

void TestBoardImage::startTourWithoutFirstDoesNothing()
{
    TBoardImage image;
    // The result field is preset to 42. With no first control set, the handler leaves it
    // untouched, so 42 survives.
    tk::Message message{tk::WM_STARTTOUR, 0, 0, 42};
    tk::sendMessage(&image, message);
    QCOMPARE(message.result, qintptr(42));
}

void TestBoardImage::paintDrawsPictureStretched()
{
    TBoardImage image;
    image.setAutoSize(false);
    image.setCenterOnForm(false);
    image.setStretch(true);
    image.resize(40, 20);
    QImage picture = solidImage(4, 2, Qt::red);
    // Only the bottom-right source pixel is blue. Stretched tenfold to 40 x 20, it covers 30..39
    // by 10..19, so (39, 19) reads blue and (0, 0) reads red.
    picture.setPixelColor(3, 1, Qt::blue);
    image.picture()->setImage(picture);
    QImage shown(40, 20, QImage::Format_RGB32);
    image.render(&shown);
    QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(39, 19), QColor(Qt::blue));
    // The drawing flag is back to false once render returns.
    QVERIFY(!image.isDrawing());
}

void TestBoardImage::uncoveredPartShowsThePanelFace_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<QColor>("atCorner");
    // A picture smaller than the control leaves the rest in the panel's own face colour.
    QTest::newRow("small picture") << solidImage(4, 2, Qt::red) << false << QColor(Qt::red);
    // A board image that never had a picture is marked opaque, yet shows its face, not black.
    QTest::newRow("no picture") << QImage() << true << QColor();
}

void TestBoardImage::uncoveredPartShowsThePanelFace()
{
    QFETCH(QImage, picture);
    QFETCH(bool, opaque);
    QFETCH(QColor, atCorner);
    // On a white form, as the erased background of any panel.
    QWidget form;
    QPalette white = form.palette();
    white.setColor(QPalette::Window, Qt::white);
    form.setPalette(white);
    // The form fills its own background, so any pixel the board does not paint reads white.
    form.setAutoFillBackground(true);
    form.resize(100, 60);
    TBoardImage image(&form);
    image.setAutoSize(false);
    image.setCenterOnForm(false);
    // The board covers form pixels 10..49 across and 10..29 down.
    image.setGeometry(10, 10, 40, 20);
    if (!picture.isNull())
        image.picture()->setImage(picture);
    QCOMPARE(image.isOpaque(), opaque);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shown = form.grab().toImage();
    const QColor face = image.palette().color(QPalette::Button);
    // The face must differ from white, or the checks below could not tell it apart from the form.
    QVERIFY(face != QColor(Qt::white));
    // Form pixel (11, 11) is board pixel (1, 1), which lies inside a 4 x 2 picture. Pixels (49,
    // 29) and (30, 20) fall outside any picture, and (60, 40) is off the board entirely.
    QCOMPARE(shown.pixelColor(11, 11), atCorner.isValid() ? atCorner : face);
    QCOMPARE(shown.pixelColor(49, 29), face);
    QCOMPARE(shown.pixelColor(30, 20), face);
    QCOMPARE(shown.pixelColor(60, 40), QColor(Qt::white));
}

QTEST_MAIN(TestBoardImage)
#include "tst_boardimage.moc"
