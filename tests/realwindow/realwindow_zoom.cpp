// Settings' board at other sizes, in a real window on a virtual display with a window manager:
// the X server's pointer, driven by xdotool, hovers every highlight at its zoomed place; the
// screen shows the looks pixel for pixel at 100 %, and in device pixels at a screen scale of 2
// (run with QT_SCALE_FACTOR=2 and lookIsShadedPerDevicePixel). At a fractional scale
// (QT_SCALE_FACTOR=1.5) the hovering can be run by hand; there a window manager that is slow
// to map a popup may place it itself.
//
// With ZOOM_SNAPSHOTS set to a folder, the screen at 100 %, 200 % and fit to window is saved
// there, to be looked at.

#include "programs/settings/settingsprogram.h"
#include "programs/settings/template.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/boardviewzoom.h"
#include "setupctrls/helpform.h"
#include "setupctrls/popupform.h"
#include "setupctrls/setupsupporter.h"
#include "setupctrls/shadering.h"
#include "setupctrls/zoomsetting.h"
#include "tests/testsupport/patience.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/application.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// The pointer glides to global (in the program's logical pixels) in steps of a few pixels, as a
// hand moves it; done once the X server reports it there.
bool glideTo(const QPoint &global)
{
    // The X server counts device pixels.
    const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QPoint from = QCursor::pos() * ratio;
    const QPoint way = global * ratio - from;
    const int steps = qMax(1, qMax(qAbs(way.x()), qAbs(way.y())) / 4);
    QStringList arguments;
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + way * i / steps;
        arguments << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y())
                  << QStringLiteral("sleep") << QStringLiteral("0.002");
    }
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForStarted())
        return false;
    // The program hears the pointer's way while it happens.
    while (!xdotool.waitForFinished(5))
        QCoreApplication::processEvents();
    return xdotool.exitCode() == 0 && QTest::qWaitFor([&] { return QCursor::pos() == global; }, Patience);
}

QPoint centreOf(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

// Keys typed on the X server's keyboard, into the active window.
bool typeKeys(const QString &keys)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}) == 0;
}

// Where the popup of Settings' info panel goes with the board at zoom: 54 pixels left of the
// board and 110 below its top at 100 %, scaled, and kept on the screen.
QPoint popupPlace(const TBoardImage *board, double zoom)
{
    const QPoint place = board->pos() + QPoint(-54, 110) * zoom;
    return QPoint(qMax(0, place.x()), qMax(0, place.y()));
}

// Whether a window's frame lies at place. At a fractional screen scale the window manager
// places frames in device pixels, which read back as logical ones may be a pixel off.
bool framedAt(const QWidget *window, const QPoint &place)
{
    const double ratio = window->devicePixelRatioF();
    const int slack = ratio == std::floor(ratio) ? 0 : 1;
    const QPoint off = window->frameGeometry().topLeft() - place;
    return qAbs(off.x()) <= slack && qAbs(off.y()) <= slack;
}

// What the screen shows of the widget's rectangle, grown by margin logical pixels on every side,
// in device pixels.
QImage shownOnScreen(const QWidget *widget, int margin = 0)
{
    const QPoint at = widget->mapToGlobal(QPoint(-margin, -margin));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), widget->width() + 2 * margin, widget->height() + 2 * margin)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Whether the screen shows the highlight's idle look exactly, device pixel for device pixel.
// Where the window lies in device pixels is known only to a device pixel or so: the look is
// looked for within that.
bool idleLookOnScreen(const TBoardHighlight *highlight)
{
    const QImage look = highlight->idleBitmap();
    const QImage shown = shownOnScreen(highlight, 1);
    const int slack = shown.width() - look.width();
    if (slack < 0 || shown.height() - look.height() != slack)
        return false;
    for (int dy = 0; dy <= slack; ++dy) {
        for (int dx = 0; dx <= slack; ++dx) {
            QImage part = shown.copy(dx, dy, look.width(), look.height());
            part.setDevicePixelRatio(look.devicePixelRatio());
            if (part == look)
                return true;
        }
    }
    return false;
}

QString storePath()
{
    const QString name = QCoreApplication::applicationName();
    return QSettings(QSettings::UserScope, name, name).fileName();
}

} // namespace

class TestRealWindowZoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void actualSizeShowsTheShadedPhotographExactly();
    void hoveringEachHighlightAtItsZoomedPlace_data();
    void hoveringEachHighlightAtItsZoomedPlace();
    void zoomingKeepsAnOpenPopupWithTheBoard();
    void lookIsShadedPerDevicePixel();

private:
    // Chooses the zoom as the View menu does and waits until the board shows it: centred, every
    // look shaded again and painted.
    bool show(const ZoomSetting &setting);
    // In the title line, where neither the board nor a popup lies.
    QPoint awayFromTheBoard() const;
    bool groupHovered() const;
    TPopupForm *popup() const;
    void snapshot(const QString &name) const;

    std::unique_ptr<TMainForm> m_form;
    QList<TBoardHighlight *> m_highlights;
};

void TestRealWindowZoom::initTestCase()
{
    // The program's zoom setting goes to a store of the test's own, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(storePath());
    settingsProgram().registerClasses();
    m_form = createMainForm<TMainForm>(settingsProgram());
    tk::Application::setMainForm(m_form.get());
    m_form->showAsDesigned();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get(), Patience));
    m_highlights = {m_form->HeaderHighlight1, m_form->HeaderHighlight2, m_form->HeaderHighlight3};
    for (TBoardHighlight *highlight : m_highlights)
        TRY_VERIFY(highlight->isPrepared());
    // The help window opens by itself over the middle of the window: out of the pointer's way.
    TRY_VERIFY(m_form->SetSup->helpForm() && m_form->SetSup->helpForm()->isVisible());
    m_form->SetSup->helpForm()->close();
    m_form->activateWindow();
    TRY_VERIFY(m_form->isActiveWindow());
    QVERIFY(m_form->viewZoom());
}

void TestRealWindowZoom::cleanupTestCase()
{
    m_form.reset();
    tk::Application::setMainForm(nullptr);
    QFile::remove(storePath());
}

bool TestRealWindowZoom::show(const ZoomSetting &setting)
{
    m_form->viewZoom()->choose(setting);
    TBoardImage *board = m_form->BoardImage1;
    const QSize outer = m_form->frameGeometry().size();
    return QTest::qWaitFor([&] {
        bool current = !board->reshadePending();
        for (const TBoardHighlight *highlight : std::as_const(m_highlights))
            current = current && highlight->looksCurrent();
        return current && board->pos() == QPoint((outer.width() - board->width()) / 2, (outer.height() - board->height()) / 2);
    }, Patience);
}

QPoint TestRealWindowZoom::awayFromTheBoard() const
{
    const QLabel *title = m_form->SetSup->headerLabel();
    return title->mapToGlobal(QPoint(title->width() - 20, title->height() / 2));
}

bool TestRealWindowZoom::groupHovered() const
{
    for (const TBoardHighlight *highlight : m_highlights) {
        if (!highlight->isHovered())
            return false;
    }
    return true;
}

TPopupForm *TestRealWindowZoom::popup() const
{
    for (const TBoardHighlight *highlight : m_highlights) {
        if (TPopupForm *window = highlight->popupForm())
            return window;
    }
    return nullptr;
}

void TestRealWindowZoom::snapshot(const QString &name) const
{
    const QString folder = qEnvironmentVariable("ZOOM_SNAPSHOTS");
    if (!folder.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void TestRealWindowZoom::actualSizeShowsTheShadedPhotographExactly()
{
    if (m_form->devicePixelRatioF() != 1.0)
        QSKIP("compares logical with device pixels at a screen scale of 1 only");
    QVERIFY(show(ZoomSetting::factor(1.0)));
    QVERIFY(glideTo(awayFromTheBoard()));
    snapshot(QStringLiteral("zoom-100"));
    // The photograph as the program bundles it, shaded here on its own: what the screen must show.
    const QImage photo = QImage(QStringLiteral(":/card.jpg")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!photo.isNull());
    for (const TBoardHighlight *highlight : std::as_const(m_highlights)) {
        QImage expected = photo.copy(highlight->geometry());
        ShadeRing(expected, expected.width() - 1, expected.height() - 1, false, {0, 0, 255}, 0.25f);
        // The last repaint reaches the screen a moment after the pointer has left.
        TRY_COMPARE(shownOnScreen(highlight), expected);
    }
}

void TestRealWindowZoom::hoveringEachHighlightAtItsZoomedPlace_data()
{
    QTest::addColumn<bool>("fit");
    QTest::newRow("200 %") << false;
    QTest::newRow("fit to window") << true;
}

void TestRealWindowZoom::hoveringEachHighlightAtItsZoomedPlace()
{
    QFETCH(bool, fit);
    QVERIFY(show(fit ? ZoomSetting::fitToWindow() : ZoomSetting::factor(2.0)));
    if (fit)
        QVERIFY(m_form->BoardImage1->zoom() > 2.0);
    QVERIFY(glideTo(awayFromTheBoard()));
    snapshot(fit ? QStringLiteral("zoom-fit") : QStringLiteral("zoom-200"));
    for (TBoardHighlight *highlight : std::as_const(m_highlights)) {
        const QString name = highlight->objectName();
        QVERIFY2(glideTo(centreOf(highlight)), qPrintable(name));
        TRY_VERIFY2(groupHovered(), qPrintable(name));
        TRY_VERIFY2(popup() && popup()->isVisible(), qPrintable(name));
        QCOMPARE(popup()->windowTitle(), QStringLiteral("DIO Headers"));
        QVERIFY(!popup()->autoClose());
        // Placed relative to the board, at the board's zoom.
        TRY_VERIFY2(framedAt(popup(), popupPlace(m_form->BoardImage1, m_form->BoardImage1->zoom())), qPrintable(name));
        if (highlight == m_highlights.first())
            snapshot(fit ? QStringLiteral("zoom-fit-hover") : QStringLiteral("zoom-200-hover"));
        QVERIFY2(glideTo(awayFromTheBoard()), qPrintable(name));
        TRY_VERIFY2(!popup()->isVisible(), qPrintable(name));
        TRY_VERIFY2(!groupHovered(), qPrintable(name));
    }
}

void TestRealWindowZoom::zoomingKeepsAnOpenPopupWithTheBoard()
{
    QVERIFY(show(ZoomSetting::factor(2.0)));
    TBoardHighlight *highlight = m_form->HeaderHighlight2;
    QVERIFY(glideTo(awayFromTheBoard()));
    QVERIFY(glideTo(centreOf(highlight)));
    TRY_VERIFY(popup() && popup()->isVisible());
    // The keys go to the popup, which is the active window now.
    TRY_VERIFY(popup()->isActiveWindow());
    QVERIFY(typeKeys(QStringLiteral("ctrl+minus")));
    TRY_COMPARE(m_form->BoardImage1->zoom(), 1.75);
    QVERIFY(popup()->isVisible());
    const auto where = [&] {
        return QStringLiteral("frame at %1,%2, expected at %3,%4")
            .arg(popup()->frameGeometry().x()).arg(popup()->frameGeometry().y())
            .arg(popupPlace(m_form->BoardImage1, 1.75).x()).arg(popupPlace(m_form->BoardImage1, 1.75).y());
    };
    TRY_VERIFY2(framedAt(popup(), popupPlace(m_form->BoardImage1, 1.75)), qPrintable(where()));
    QVERIFY(glideTo(awayFromTheBoard()));
    TRY_VERIFY(!popup()->isVisible());
}

void TestRealWindowZoom::lookIsShadedPerDevicePixel()
{
    const double ratio = m_form->devicePixelRatioF();
    if (ratio != 2.0)
        QSKIP("needs a screen scale of 2 (QT_SCALE_FACTOR=2)");
    QVERIFY(show(ZoomSetting::factor(1.0)));
    QVERIFY(glideTo(awayFromTheBoard()));
    snapshot(QStringLiteral("zoom-scale2"));
    for (const TBoardHighlight *highlight : std::as_const(m_highlights)) {
        const QImage look = highlight->idleBitmap();
        QCOMPARE(look.size(), highlight->size() * 2);
        QCOMPARE(shownOnScreen(highlight, 1).size(), look.size() + QSize(4, 4));
        // On the screen exactly as shaded, once the last repaint has reached it.
        TRY_VERIFY2(idleLookOnScreen(highlight),
                    qPrintable(highlight->objectName() + QStringLiteral(": its look is not on the screen")));
        // ...and shaded per device pixel: the ring is not made of 2 x 2 blocks of one colour.
        int mixedBlocks = 0;
        for (int y = 0; y + 1 < look.height(); y += 2) {
            for (int x = 0; x + 1 < look.width(); x += 2) {
                const QRgb corner = look.pixel(x, y);
                if (look.pixel(x + 1, y) != corner || look.pixel(x, y + 1) != corner || look.pixel(x + 1, y + 1) != corner)
                    ++mixedBlocks;
            }
        }
        QVERIFY2(mixedBlocks > look.width() * look.height() / 40, qPrintable(QString::number(mixedBlocks)));
    }
}

QTEST_MAIN(TestRealWindowZoom)
#include "realwindow_zoom.moc"
