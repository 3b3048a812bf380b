// The board shown at a zoom factor: where it and its controls go, how the looks are shaded
// again, where the pointer counts, and where popups go.
#include "setupctrls/boardzoom.h"
#include "setupctrls/popupform.h"
#include "setupctrls/shadering.h"
#include "tests/testsupport/boardform.h"
#include "tests/testsupport/testsupport.h"

#include "toolkit/message.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

namespace {

const QColor Grey(100, 100, 100);

// A picture in which every pixel differs from its neighbours: a look cut from one pixel too
// far shows at once.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(17);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image;
}

QImage shaded(QImage beneath, bool variant, float strength)
{
    ShadeRing(beneath, beneath.width() - 1, beneath.height() - 1, variant, {0, 0, 255}, strength);
    return beneath;
}

// The reshading in the event loop has done its work.
bool settled(const TBoardImage *board)
{
    return !board->reshadePending();
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A grey photograph with one red part, at (100, 80) and 40 x 40.
const QColor Red(200, 0, 0);
const QRect RedPart(100, 80, 40, 40);

QImage photoWithARedPart()
{
    QImage image(600, 407, QImage::Format_RGB32);
    image.fill(Grey);
    QPainter(&image).fillRect(RedPart, Red);
    return image;
}

// Where, in the rectangle, the board's own drawing is not of the colour; empty when it all is.
QString notOfColour(TBoardImage *board, const QRect &rect, const QColor &colour)
{
    const TBoardImage::Backdrop &drawn = board->backdrop(1.0, rect);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor found = drawn.image.pixelColor(QPoint(x, y) - drawn.origin);
            if (found != colour)
                return QStringLiteral("%1,%2 is %3, not %4").arg(x).arg(y).arg(found.name(), colour.name());
        }
    }
    return QString();
}

} // namespace

class TestBoardImageZoom : public QObject
{
    Q_OBJECT

private slots:
    void zoomScalesTheBoardAndItsControlsFromTheirLayout();
    void looksAreShadedAgainAtTheZoomedSize();
    void looksAtActualSizeAreCutFromThePicture_data();
    void looksAtActualSizeAreCutFromThePicture();
    void backToActualSizeIsPixelExact();
    void boardIsRenderedOnceForAllItsHighlights();
    void pointerCountsInTheZoomedRectangle();
    void popupsKeepTheirPlaceRelativeToTheBoard();
    void tourAndMenuOpenPopupsAtTheZoomedPlace();
    void focusRingIsDrawnAtTheZoom();
    void pictureOfItsOwnSizeZoomsWithTheBoard_data();
    void pictureOfItsOwnSizeZoomsWithTheBoard();
    void backdropFollowsTheBoardsSize_data();
    void backdropFollowsTheBoardsSize();

private:
    FakePlatform m_platform{QSize(4000, 3000)};
};

void TestBoardImageZoom::zoomScalesTheBoardAndItsControlsFromTheirLayout()
{
    BoardForm form;
    TBoardHighlight *left = form.addHighlight(QStringLiteral("Left1"), QStringLiteral("Left"), htOptions, {160, 80, 25, 217});
    TBoardHighlight *right = form.addHighlight(QStringLiteral("Right1"), QStringLiteral("Right"), htOptions, {185, 80, 25, 217});
    form.paintBoard();
    TBoardImage *board = form.board;

    board->setZoom(1.5);
    QCOMPARE(board->zoom(), 1.5);
    QCOMPARE(board->size(), QSize(900, 611));
    QCOMPARE(left->geometry(), QRect(240, 120, 38, 326));
    // Neighbours at 100 % stay neighbours: one's right edge is the other's left.
    QCOMPARE(right->geometry().left(), left->geometry().right() + 1);
    QCOMPARE(board->designSize(), QSize(600, 407));
    QCOMPARE(board->designGeometryOf(right), QRect(185, 80, 25, 217));
    // A board that does not centre itself grows from where it stands.
    QCOMPARE(board->pos(), QPoint(134, 74));

    // Out of range is held to the range.
    board->setZoom(50);
    QCOMPARE(board->zoom(), BoardZoom::Maximum);

    board->setZoom(1.0);
    QCOMPARE(board->geometry(), QRect(134, 74, 600, 407));
    QCOMPARE(left->geometry(), QRect(160, 80, 25, 217));
    QCOMPARE(right->geometry(), QRect(185, 80, 25, 217));

    // A control destroyed while zoomed is forgotten, not moved again.
    board->setZoom(2.0);
    delete right;
    board->setZoom(1.0);
    QCOMPARE(left->geometry(), QRect(160, 80, 25, 217));
}

void TestBoardImageZoom::looksAreShadedAgainAtTheZoomedSize()
{
    BoardForm form;
    TBoardHighlight *highlight = form.addHighlight(QStringLiteral("Grey1"), QStringLiteral("Grey"), htOptions, {20, 10, 65, 65});
    highlight->setCreatePopup(false);
    form.paintBoard();
    TBoardImage *board = form.board;
    QVERIFY(highlight->looksCurrent());

    board->setZoom(2.0);
    QVERIFY(!highlight->looksCurrent());
    // Until it is shaded again the highlight shows its old looks scaled, never the bare photo.
    const QImage meanwhile = renderOnce(*board);
    QCOMPARE(meanwhile.pixelColor(40 + 64, 20 + 64), QColor(96, 96, 106));

    QTRY_VERIFY(settled(board));
    QVERIFY(highlight->looksCurrent());
    // Shaded over the grey at 130 x 130, not the 65 x 65 looks stretched.
    QImage grey(130, 130, QImage::Format_RGB32);
    grey.fill(Grey);
    QCOMPARE(highlight->idleBitmap(), shaded(grey, false, 0.25f));
    QCOMPARE(highlight->hotBitmap(), shaded(grey, true, 1.0f));
    QCOMPARE(highlight->litBitmap(), shaded(grey, false, 0.5f));
    const QImage after = renderOnce(*board);
    QCOMPARE(after.copy(40, 20, 130, 130), highlight->idleBitmap());
}

void TestBoardImageZoom::looksAtActualSizeAreCutFromThePicture_data()
{
    // A few highlights are rendered beneath one at a time; many share one rendering of the board.
    QTest::addColumn<int>("others");
    QTest::newRow("a few highlights") << 0;
    QTest::newRow("many highlights") << 60;
}

void TestBoardImageZoom::looksAtActualSizeAreCutFromThePicture()
{
    QFETCH(int, others);
    BoardForm form;
    const QImage picture = noise(600, 407);
    form.board->picture()->setImage(picture);
    const QRect places[] = {{160, 80, 25, 217}, {416, 72, 33, 225}, {590, 400, 20, 20}};
    QList<TBoardHighlight *> highlights;
    for (const QRect &place : places)
        highlights << form.addHighlight(QStringLiteral("Spot%1").arg(highlights.size() + 1), QStringLiteral("Spot"), htOptions, place);
    for (int i = 0; i < others; ++i)
        form.addHighlight(QStringLiteral("Other%1").arg(i + 1), QStringLiteral("Other"), htSettings,
                          {200 + (i % 10) * 20, 20 + (i / 10) * 60, 18, 50});
    form.paintBoard();
    for (int i = 0; i < highlights.size(); ++i) {
        // Beyond the board's edge nothing is painted: black, as before anything was drawn.
        QImage beneath(places[i].size(), QImage::Format_RGB32);
        beneath.fill(Qt::black);
        const QRect inside = places[i] & picture.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                beneath.setPixel(x - places[i].x(), y - places[i].y(), picture.pixel(x, y));
        QCOMPARE(highlights[i]->idleBitmap(), shaded(beneath, false, 0.25f));
    }
}

void TestBoardImageZoom::backToActualSizeIsPixelExact()
{
    BoardForm form;
    form.board->picture()->setImage(noise(600, 407));
    form.addHighlight(QStringLiteral("Under1"), QStringLiteral("Under"), htSettings, {100, 100, 80, 60});
    // Over the first one: its looks take the first one's in.
    form.addHighlight(QStringLiteral("Over1"), QStringLiteral("Over"), htCalibration, {150, 120, 65, 65});
    const QImage before = renderOnce(*form.board);

    for (const double zoom : {2.0, 0.5, 1.0}) {
        form.board->setZoom(zoom);
        QTRY_VERIFY(settled(form.board));
    }
    QCOMPARE(renderOnce(*form.board), before);
}

void TestBoardImageZoom::boardIsRenderedOnceForAllItsHighlights()
{
    BoardForm form;
    for (int i = 0; i < 100; ++i)
        form.addHighlight(QStringLiteral("Spot%1").arg(i + 1), QStringLiteral("Spot %1").arg(i + 1), htOptions,
                          {(i % 20) * 30, (i / 20) * 80, 25, 70});
    PaintCounter counter;
    form.board->installEventFilter(&counter);
    form.paintBoard();
    // The paint itself and at most one rendering that all hundred highlights cut their looks
    // from (none where the board shows nothing but its picture: that is cut from directly).
    QVERIFY(counter.paints >= 1 && counter.paints <= 2);

    counter.paints = 0;
    form.board->setZoom(2.0);
    QTRY_VERIFY(settled(form.board));
    QVERIFY(counter.paints <= 2);
}

void TestBoardImageZoom::pointerCountsInTheZoomedRectangle()
{
    BoardForm form;
    TBoardHighlight *highlight = form.addHighlight(QStringLiteral("Spot1"), QStringLiteral("Spot"), htOptions, {100, 100, 40, 80});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.board->setZoom(2.0);
    QCOMPARE(highlight->geometry(), QRect(200, 200, 80, 160));
    QWindow *window = form.windowHandle();
    const auto at = [&](int x, int y) { return highlight->mapTo(&form, QPoint(x, y)); };
    // The pointer is watched: leaving the highlight for anywhere outside the popup closes it.
    m_platform.setCursor(QPoint(-100, -100));

    // In the zoomed rectangle's far corner, beyond where the highlight lay at 100 % and
    // outside the ellipse it shows.
    QTest::mouseMove(window, at(77, 157));
    QTRY_VERIFY(highlight->isHovered());
    TPopupForm *popup = highlight->popupForm();
    QVERIFY(popup && popup->isVisible());
    // Across to the opposite corner: still on the highlight.
    QTest::mouseMove(window, at(40, 80));
    QTest::mouseMove(window, at(2, 2));
    QVERIFY(popup->isVisible());
    QVERIFY(highlight->isHovered());
    // Just outside the rectangle: off the highlight.
    QTest::mouseMove(window, at(-2, -2));
    QTRY_VERIFY(popup->isHidden());
    QVERIFY(!highlight->isHovered());

    // A click in a corner pins.
    QTest::mouseMove(window, at(78, 2));
    QTRY_VERIFY(popup->isVisible());
    QTest::mouseClick(window, Qt::LeftButton, {}, at(78, 2));
    QVERIFY(highlight->isPinned());
    popup->close();
}

void TestBoardImageZoom::popupsKeepTheirPlaceRelativeToTheBoard()
{
    BoardForm form;
    TRadioPanel *panel = form.addPanel(QStringLiteral("Panel1"));
    TBoardHighlight *first = form.addHighlight(QStringLiteral("First1"), QStringLiteral("First"));
    first->setRadioPanel(panel);
    TBoardHighlight *second = form.addHighlight(QStringLiteral("Second1"), QStringLiteral("Second"), htOptions, {60, 10, 33, 65});
    form.paintBoard();
    TBoardImage *board = form.board;

    // Laid out at (80, 184) with the board at (134, 74): 54 left of the board, 110 below its top.
    enter(first);
    TPopupForm *popup = first->popupForm();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->pos(), QPoint(80, 184));
    // Open during the zoom step: it stays open and keeps its place relative to the board.
    board->setZoom(2.0);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->pos(), board->pos() + QPoint(-108, 220));

    // A popup made at 200 % is placed there from the start; one without a panel 38 pixels
    // (at 100 %) below the board.
    enter(second);
    QVERIFY(second->popupForm());
    QCOMPARE(second->popupForm()->pos(), board->pos() + QPoint(0, 2 * (407 + 38)));

    // Moved by the user, it keeps where the user put it relative to the board.
    popup->move(board->pos() + QPoint(100, 40));
    board->setZoom(1.0);
    QCOMPARE(popup->pos(), board->pos() + QPoint(50, 20));
    board->setZoom(2.0);
    QCOMPARE(popup->pos(), board->pos() + QPoint(100, 40));
}

void TestBoardImageZoom::tourAndMenuOpenPopupsAtTheZoomedPlace()
{
    BoardForm form;
    TRadioPanel *panel = form.addPanel(QStringLiteral("Panel1"));
    TBoardHighlight *first = form.addHighlight(QStringLiteral("First1"), QStringLiteral("First"));
    first->setRadioPanel(panel);
    TBoardHighlight *second = form.addHighlight(QStringLiteral("Second1"), QStringLiteral("Second"), htOptions, {60, 10, 33, 65});
    TBoardImage *board = form.board;
    board->setFirst(first);
    form.paintBoard();
    board->setZoom(2.0);

    // The tour opens the first group's popup pinned, where it goes at this zoom.
    tk::sendMessage(board, tk::WM_STARTTOUR, 0, 0);
    TPopupForm *popup = first->popupForm();
    QVERIFY(popup && popup->isVisible());
    QVERIFY(first->isPinned());
    QCOMPARE(popup->pos(), board->pos() + QPoint(-108, 220));

    // So does a category menu item, for a group without a panel.
    form.titleItem(QStringLiteral("&Options"), QStringLiteral("Second"))->trigger();
    QVERIFY(second->popupForm() && second->popupForm()->isVisible());
    QCOMPARE(second->popupForm()->pos(), board->pos() + QPoint(0, 2 * (407 + 38)));
}

void TestBoardImageZoom::focusRingIsDrawnAtTheZoom()
{
    BoardForm form;
    TBoardHighlight *highlight = form.addHighlight(QStringLiteral("Ring1"), QStringLiteral("Ring"), htOptions, {20, 10, 60, 40});
    highlight->setCreatePopup(false);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QTRY_VERIFY(form.isActiveWindow());
    // The window's activation gave it the focus already, without a ring: the keyboard brings it.
    highlight->clearFocus();
    highlight->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(highlight->showsFocusRing());

    // Along the middle row from the left edge: where the ring covers the look, and where the
    // look shows through again.
    const auto ringAcross = [&] {
        const QImage shown = highlight->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage look = highlight->currentLook().convertToFormat(QImage::Format_RGB32);
        const int y = shown.height() / 2;
        int first = -1;
        int last = -1;
        for (int x = 0; x < shown.width() / 2; ++x) {
            if (shown.pixel(x, y) != look.pixel(x, y)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return QPair<int, int>(first, last);
    };
    const QPair<int, int> actual = ringAcross();
    QVERIFY2(actual.first >= 0 && actual.second <= 3, qPrintable(QStringLiteral("%1..%2").arg(actual.first).arg(actual.second)));

    form.board->setZoom(4.0);
    QTRY_VERIFY(settled(form.board));
    QVERIFY(highlight->showsFocusRing());
    // Four times as far in and four times as wide: not the thin ring of 100 % at the edge.
    const QPair<int, int> zoomed = ringAcross();
    QVERIFY2(zoomed.first >= 1 && zoomed.first <= 3 && zoomed.second >= 9 && zoomed.second <= 11,
             qPrintable(QStringLiteral("%1..%2").arg(zoomed.first).arg(zoomed.second)));
}

void TestBoardImageZoom::pictureOfItsOwnSizeZoomsWithTheBoard_data()
{
    QTest::addColumn<bool>("center");
    QTest::addColumn<bool>("fit");
    QTest::newRow("at the top left, 200 %") << false << false;
    QTest::newRow("centred, 200 %") << true << false;
    QTest::newRow("centred, fit to window") << true << true;
}

// A board larger than its picture, which keeps its own size: at every zoom the picture is
// zoomed with the board, and the highlight laid out over the red part stays over it.
void TestBoardImageZoom::pictureOfItsOwnSizeZoomsWithTheBoard()
{
    QFETCH(bool, center);
    QFETCH(bool, fit);
    BoardForm form;
    TBoardImage *board = form.board;
    board->setAutoSize(false);
    board->setStretch(false);
    board->setCenter(center);
    board->picture()->setImage(photoWithARedPart());
    board->resize(700, 500);
    const QPoint pictureAt = center ? QPoint(50, 46) : QPoint(0, 0);
    TBoardHighlight *highlight = form.addHighlight(QStringLiteral("Red1"), QStringLiteral("Red"), htOptions, RedPart.translated(pictureAt));
    highlight->setCreatePopup(false);
    form.paintBoard();
    QCOMPARE(board->destRect(), QRect(pictureAt, QSize(600, 407)));

    BoardZoom::FitRoom room;
    room.designSize = board->designSize();
    room.clientSize = room.centringSize = form.size();
    room.centred = false;
    room.place = board->pos();
    const double zoom = fit ? BoardZoom::fitZoom(room) : 2.0;
    QVERIFY(zoom != 1.0);
    board->setZoom(zoom);
    QTRY_VERIFY(settled(board));
    const QRect over = highlight->geometry();
    QCOMPARE(over, BoardZoom::zoomedRect(RedPart.translated(pictureAt), zoom));
    // Filtered at the part's edges; red within, grey around it.
    QCOMPARE(notOfColour(board, over.adjusted(2, 2, -2, -2), Red), QString());
    for (const QRect &beside : {QRect(over.left() - 4, over.top(), 1, over.height()), QRect(over.right() + 4, over.top(), 1, over.height()),
                                QRect(over.left(), over.top() - 4, over.width(), 1), QRect(over.left(), over.bottom() + 4, over.width(), 1)})
        QCOMPARE(notOfColour(board, beside, Grey), QString());
    // The looks are shaded over the red part.
    QImage red(over.size(), QImage::Format_RGB32);
    red.fill(Red);
    const QPoint middle(over.width() / 2, over.height() / 2);
    QCOMPARE(highlight->idleBitmap().pixelColor(middle), shaded(red, false, 0.25f).pixelColor(middle));
}

void TestBoardImageZoom::backdropFollowsTheBoardsSize_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<int>("width");
    // Either way the red part moves from (100, 80) to (200, 80).
    QTest::newRow("stretched") << true << 1200;
    QTest::newRow("centred") << false << 800;
}

// The looks of a highlight are cut from the board's rendering as it is now: a resize made while
// the board's rendering is kept for the event being handled renders it again.
void TestBoardImageZoom::backdropFollowsTheBoardsSize()
{
    QFETCH(bool, stretch);
    QFETCH(int, width);
    BoardForm form;
    TBoardImage *board = form.board;
    board->setAutoSize(false);
    board->setStretch(stretch);
    board->setCenter(!stretch);
    board->picture()->setImage(photoWithARedPart());
    const QRect spot(205, 85, 30, 30);
    QCOMPARE(notOfColour(board, spot, Grey), QString());
    board->resize(width, 407);
    QCOMPARE(notOfColour(board, spot, Red), QString());
}

QTEST_MAIN(TestBoardImageZoom)
#include "tst_boardimagezoom.moc"
