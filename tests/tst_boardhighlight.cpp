/*
 * Tests for TBoardHighlight: a new highlight's defaults, how a highlight type picks its shade
 * colour and idle, hot and lit strengths, and how painting a board image fills the highlight's
 * looks. Each painting test puts a picture on a TBoardImage, adds a highlight as its child and
 * paints once; that paint captures what lies beneath and builds all three looks, which later
 * paints reuse even after the picture or the type changes. Hovering or an active look only picks
 * which stored look is shown. In design mode the first paint leaves the highlight unprepared, so
 * looks follow later changes.
 */
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/highlightlooks.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/componentstate.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"

#include <QImage>
#include <QTest>

namespace {

// Builds a solid RGB32 picture, so every shaded pixel can be checked against one known colour.
QImage filled(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}


QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

// A board image showing a uniform grey picture at (0, 0), with one 65 x 65 blue highlight.
struct GreyBoard
{
    TBoardImage board;
    // Created with the board as its parent; the fixture never deletes it itself.
    TBoardHighlight *highlight;

    GreyBoard()
    {
        board.setCenterOnForm(false);
        board.setStretch(true);
        board.picture()->setImage(filled(200, 120, rgb(100, 100, 100)));
        highlight = new TBoardHighlight(&board);
        highlight->setGeometry(20, 10, 65, 65);
        highlight->setHighlightType(htOptions);
        highlight->setCreatePopup(false);
        highlight->setTitle(QStringLiteral("&Grey"));
    }

    // Paints the whole board on every call and reads relative to the highlight's corner at (20,
    // 10); at(60, 32), for example, reads board pixel (80, 42).
    QColor at(int column, int row) { return renderOnce(board).pixelColor(20 + column, 10 + row); }
};

} // namespace

class TestBoardHighlight : public QObject
{
    Q_OBJECT

private slots:
    void newHighlightIsASettingsHighlight();
    void typeSetsColourAndStrengths_data();
    void typeSetsColourAndStrengths();
    void unknownTypeKeepsColour();
    void paintedPixelsFollowTheLookTable_data();
    void paintedPixelsFollowTheLookTable();
    void laterPictureChangesDoNotShowThrough();
    void looksFirstShownLaterAreThoseOfTheFirstPaint();
    void controlsBelowAreCaptured();
    void looksAreOfThePartOfThePictureBeneath();
    void outsideABoardImageThereIsNoMenu();
    void designModeRebuildsAtEveryPaint();
};

// A highlight built without a board is 65 × 65, of the settings type, shaded yellow at idle
// strength 0.5, and has no looks, popup form or board menu yet.
void TestBoardHighlight::newHighlightIsASettingsHighlight()
{
    TBoardHighlight highlight;
    QCOMPARE(highlight.size(), QSize(65, 65));
    QCOMPARE(highlight.highlightType(), htSettings);
    QCOMPARE(highlight.shadeColor().red, quint8(255));
    QCOMPARE(highlight.shadeColor().green, quint8(255));
    QCOMPARE(highlight.shadeColor().blue, quint8(0));
    QCOMPARE(highlight.idleStrength(), 0.5f);
    QVERIFY(highlight.createPopup());
    QVERIFY(!highlight.isHovered() && !highlight.isActiveLook() && !highlight.isPinned() && !highlight.isPrepared());
    QVERIFY(highlight.idleBitmap().isNull() && highlight.hotBitmap().isNull() && highlight.litBitmap().isNull());
    QVERIFY(highlight.popupForm() == nullptr && highlight.boardMenu() == nullptr);
}

void TestBoardHighlight::typeSetsColourAndStrengths_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<float>("idle");
    QTest::addColumn<float>("hot");
    QTest::addColumn<float>("lit");
    QTest::newRow("options") << int(htOptions) << rgb(0, 0, 255) << 0.25f << 1.0f << 0.5f;
    QTest::newRow("settings") << int(htSettings) << rgb(255, 255, 0) << 0.5f << 1.0f << 0.75f;
    QTest::newRow("calibration") << int(htCalibration) << rgb(255, 0, 0) << 0.5f << 1.0f << 0.75f;
}

void TestBoardHighlight::typeSetsColourAndStrengths()
{
    QFETCH(int, type);
    QFETCH(QColor, colour);
    QFETCH(float, idle);
    QFETCH(float, hot);
    QFETCH(float, lit);
    TBoardHighlight highlight;
    // Setting two other types first means the row's values must come from the last call, not from
    // construction or an earlier type.
    highlight.setHighlightType(htCalibration);
    highlight.setHighlightType(htOptions);
    highlight.setHighlightType(THighlightType(type));
    const ShadeColor c = highlight.shadeColor();
    QCOMPARE(rgb(c.red, c.green, c.blue), colour);
    QCOMPARE(highlight.idleStrength(), idle);
    QCOMPARE(highlight.hotStrength(), hot);
    QCOMPARE(highlight.litStrength(), lit);
}

void TestBoardHighlight::unknownTypeKeepsColour()
{
    TBoardHighlight highlight;
    highlight.setHighlightType(htCalibration);
    // Type 7 is kept as given, but the colour and lit strength stay those of calibration, the type
    // set before it.
    highlight.setHighlightType(THighlightType(7));
    QCOMPARE(int(highlight.highlightType()), 7);
    QCOMPARE(highlight.shadeColor().red, quint8(255));
    QCOMPARE(highlight.shadeColor().green, quint8(0));
    QCOMPARE(highlight.litStrength(), 0.75f);
}

void TestBoardHighlight::paintedPixelsFollowTheLookTable_data()
{
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QColor>("ringCentre");
    QTest::addColumn<QColor>("centre");
    // The ring values fit the grey 100 blended toward the options blue at the row's strength: idle
    // 0.25 gives 100 × 0.75 = 75 and 100 × 0.75 + 255 × 0.25 ≈ 139; lit 0.5 gives 50 and ≈ 178.
    // Either hovering or an active look alone shows lit; both together show hot.
    QTest::newRow("idle") << false << false << rgb(75, 75, 139) << rgb(96, 96, 106);
    QTest::newRow("hovered: lit") << true << false << rgb(50, 50, 178) << rgb(92, 92, 112);
    QTest::newRow("active: lit") << false << true << rgb(50, 50, 178) << rgb(92, 92, 112);
    QTest::newRow("both: hot") << true << true << rgb(255, 255, 255) << rgb(84, 84, 125);
}

void TestBoardHighlight::paintedPixelsFollowTheLookTable()
{
    QFETCH(bool, hovered);
    QFETCH(bool, active);
    QFETCH(QColor, ringCentre);
    QFETCH(QColor, centre);
    GreyBoard grey;
    renderOnce(grey.board); // the first paint builds the looks from the grey beneath
    QVERIFY(grey.highlight->isPrepared());
    if (hovered) {
        tk::Message enter{tk::CM_MOUSEENTER, 0, 0, 0};
        grey.highlight->mouseEnterMessage(enter);
    }
    grey.highlight->setActiveLook(active, false);
    QCOMPARE(grey.at(60, 32), ringCentre);
    QCOMPARE(grey.at(32, 32), centre);
    // The ellipse's outline itself and everything outside stay as they were.
    QCOMPARE(grey.at(0, 32), rgb(100, 100, 100));
    QCOMPARE(grey.at(32, 64), rgb(100, 100, 100));
    QCOMPARE(grey.at(0, 0), rgb(100, 100, 100));
}

// After the first paint the highlight shows its stored look: its corner stays grey and its ring
// idle blue, while the board outside it, at (150, 100), shows the new red picture.
void TestBoardHighlight::laterPictureChangesDoNotShowThrough()
{
    GreyBoard grey;
    renderOnce(grey.board);
    grey.board.picture()->setImage(filled(200, 120, Qt::red));
    QCOMPARE(grey.at(0, 0), rgb(100, 100, 100));
    QCOMPARE(grey.at(60, 32), rgb(75, 75, 139));
    QCOMPARE(renderOnce(grey.board).pixelColor(150, 100), QColor(Qt::red));
}

// The lit and hot looks are first shown long after the first paint, when the pointer comes:
// they are still of the picture and the colour of that paint.
void TestBoardHighlight::looksFirstShownLaterAreThoseOfTheFirstPaint()
{
    GreyBoard grey;
    renderOnce(grey.board);
    grey.board.picture()->setImage(filled(200, 120, Qt::red));
    // Changing to calibration after the looks exist leaves them blue: the lit ring below is still
    // 50, 50, 178.
    grey.highlight->setHighlightType(htCalibration);
    tk::Message enter{tk::CM_MOUSEENTER, 0, 0, 0};
    grey.highlight->mouseEnterMessage(enter);
    QCOMPARE(grey.at(60, 32), rgb(50, 50, 178));
    QCOMPARE(grey.at(32, 32), rgb(92, 92, 112));
    QCOMPARE(grey.at(0, 0), rgb(100, 100, 100));
    grey.highlight->setActiveLook(true, false);
    QCOMPARE(grey.at(60, 32), rgb(255, 255, 255));
    QCOMPARE(grey.at(32, 32), rgb(84, 84, 125));
    // At hot strength 1.0 this point of the stored look is pure options blue, with none of the
    // grey left.
    QCOMPARE(grey.highlight->hotBitmap().pixelColor(58, 32), rgb(0, 0, 255));
    QCOMPARE(grey.highlight->litBitmap().pixelColor(0, 0), rgb(100, 100, 100));
}

// A child control lying between the picture and the highlight is captured too. The highlight's
// corner (0, 0) is board x 20, inside the red control spanning x 0 to 39; its corner (64, 0) is
// board x 84, on the grey picture.
void TestBoardHighlight::controlsBelowAreCaptured()
{
    TBoardImage board;
    board.setCenterOnForm(false);
    board.setStretch(true);
    board.picture()->setImage(filled(200, 120, rgb(100, 100, 100)));
    auto *below = new QWidget(&board);
    below->setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, rgb(200, 0, 0));
    below->setPalette(palette);
    below->setGeometry(0, 0, 40, 120);
    auto *highlight = new TBoardHighlight(&board);
    highlight->setGeometry(20, 10, 65, 65);
    renderOnce(board);
    // The look's corner pixels are unshaded captures: the red control on the left, grey on the right.
    QCOMPARE(highlight->idleBitmap().pixelColor(0, 0), rgb(200, 0, 0));
    QCOMPARE(highlight->idleBitmap().pixelColor(64, 0), rgb(100, 100, 100));
}

// A picture larger than its board, centred on it: what lies beneath a highlight is the part of
// the picture the highlight lies over, and the looks shaded later are of that part, also once
// the picture has been replaced.
void TestBoardHighlight::looksAreOfThePartOfThePictureBeneath()
{
    // Each pixel has its own colour, so capturing the wrong part of the picture would show up in
    // the comparison.
    QImage noise(200, 120, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7 + y * 13) & 255, (x * 31) & 255, (y * 17 + x) & 255));
    }
    TBoardImage board;
    board.setCenterOnForm(false);
    board.setAutoSize(false);
    board.setCenter(true);
    board.picture()->setImage(noise);
    // Centring a 200 × 120 picture on a 100 × 60 board puts it at (-50, -30), so the highlight at
    // (20, 10) covers picture pixels from (70, 40).
    board.setGeometry(0, 0, 100, 60);
    auto *highlight = new TBoardHighlight(&board);
    highlight->setGeometry(20, 10, 13, 14);
    highlight->setHighlightType(htOptions);
    highlight->setCreatePopup(false);
    renderOnce(board);
    QVERIFY(highlight->isPrepared());
    HighlightLooks expected;
    expected.setType(htOptions);
    // The picture lies 50 pixels left of the board and 30 above it.
    expected.build(PictureBeneath(noise.copy(70, 40, 13, 14)));
    QCOMPARE(highlight->idleBitmap(), expected.idle());
    // Replacing the picture before reading the hot and lit looks shows they were built at the
    // first paint, not when first read.
    board.picture()->setImage(filled(200, 120, Qt::red));
    QCOMPARE(highlight->hotBitmap(), expected.hot());
    QCOMPARE(highlight->litBitmap(), expected.lit());
}

// On a plain widget the highlight still builds its 65 × 65 looks when painted, but creates no
// board menu and adds nothing to the main menu.
void TestBoardHighlight::outsideABoardImageThereIsNoMenu()
{
    QWidget parent;
    parent.resize(100, 100);
    TMainMenu menu;
    auto *highlight = new TBoardHighlight(&parent);
    highlight->setTitle(QStringLiteral("Loose"));
    QImage target(100, 100, QImage::Format_RGB32);
    parent.render(&target);
    QVERIFY(highlight->isPrepared());
    QVERIFY(highlight->boardMenu() == nullptr);
    QCOMPARE(highlight->idleBitmap().size(), QSize(65, 65));
    QCOMPARE(menu.count(), 0);
}

void TestBoardHighlight::designModeRebuildsAtEveryPaint()
{
    GreyBoard grey;
    tk::setDesigning(grey.highlight, true);
    // In design mode this paint leaves the highlight unprepared, so the next paint shades with the
    // type set after it.
    renderOnce(grey.board);
    QVERIFY(!grey.highlight->isPrepared());
    grey.highlight->setHighlightType(htCalibration);
    // The idle look at calibration's strength 0.5 gives red 100 × 0.5 + 255 × 0.5 ≈ 178 and green
    // and blue 50.
    QCOMPARE(grey.at(60, 32), rgb(178, 50, 50));
}

QTEST_MAIN(TestBoardHighlight)
#include "tst_boardhighlight.moc"
