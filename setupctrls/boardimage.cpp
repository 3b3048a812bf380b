#include "boardimage.h"

#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardzoom.h"
#include "setupctrls/lookreshader.h"
#include "setupctrls/popupform.h"
#include "toolkit/anchors.h"
#include "toolkit/componentstate.h"
#include "toolkit/mainmenu.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <memory>
#include <new>
#include <vector>

TBoardImage::TBoardImage(QWidget *parent)
    : tk::Control(parent)
{
    // A board image that never receives a picture stays opaque, like any panel.
    setOpaque(true);
    m_picture = new tk::Picture(this);
    m_reshader = new LookReshader(this);
    m_picture->onChange = [this](QObject *sender) { pictureChanged(sender); };
    setHeight(105);
    setWidth(105);
    m_aspectRatio = 1.0;
    m_autoSize = true;
    m_scale = true;
    m_menu = nullptr;
    m_centerOnForm = true;
    m_positionRecorded = false;
    setStretch(false);
}

TBoardImage::~TBoardImage()
{
    // The picture goes first so that its change handler never sees a half-destroyed image.
    m_picture->onChange = nullptr;
}

TBoardHighlight *TBoardImage::first() const
{
    return m_first;
}

void TBoardImage::setFirst(TBoardHighlight *highlight)
{
    m_first = highlight;
}

TMainMenu *TBoardImage::menu() const
{
    return m_menu;
}

void TBoardImage::setMenu(TMainMenu *menu)
{
    m_menu = menu;
}

void TBoardImage::changeAndRecompute(bool &field, bool value)
{
    if (field == value)
        return;
    field = value;
    pictureChanged(this);
}

void TBoardImage::setScale(bool value)
{
    changeAndRecompute(m_scale, value);
}

void TBoardImage::setCenter(bool value)
{
    changeAndRecompute(m_center, value);
}

void TBoardImage::setStretch(bool value)
{
    changeAndRecompute(m_stretch, value);
}

void TBoardImage::setTransparent(bool value)
{
    changeAndRecompute(m_transparent, value);
}

void TBoardImage::setPicture(const tk::Picture &picture)
{
    m_picture->assign(picture);
}

QRect TBoardImage::destRect() const
{
    if (m_stretch)
        return rect();
    // Zoomed as the controls on the board are: each highlight stays over the part of the
    // photograph it marks.
    const QRect laidOut = pictureRectAtActualSize();
    return m_zoom == 1.0 ? laidOut : BoardZoom::zoomedRect(laidOut, m_zoom);
}

QRect TBoardImage::pictureRectAtActualSize() const
{
    const QSize board = designSize();
    if (m_stretch)
        return QRect(QPoint(0, 0), board);
    const QSize picture(m_picture->width(), m_picture->height());
    QRect laidOut(QPoint(0, 0), picture);
    if (m_center)
        laidOut.moveTopLeft(QPoint((board.width() - picture.width()) / 2, (board.height() - picture.height()) / 2));
    return laidOut;
}

bool TBoardImage::canAutoSize(int &newWidth, int &newHeight) const
{
    const int pictureWidth = m_picture->width();
    const int pictureHeight = m_picture->height();
    if (tk::isDesigning(this) && (pictureWidth <= 0 || pictureHeight <= 0))
        return true;
    const tk::TAlign a = align();
    if (a == tk::alNone || a == tk::alLeft || a == tk::alRight)
        newWidth = pictureWidth;
    if (a == tk::alNone || a == tk::alTop || a == tk::alBottom)
        newHeight = pictureHeight;
    return true;
}

bool TBoardImage::doPaletteChange()
{
    if (!m_picture->hasGraphic() || !m_picture->paletteModified() || tk::isLoading(this) || !visibleFlag())
        return false;
    // A graphic without a palette: nothing to realise.
    return false;
}

void TBoardImage::setOpaque(bool opaque)
{
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void TBoardImage::pictureChanged(QObject *)
{
    // The highlights' looks still to be shaded are of the picture they were first painted over.
    for (QObject *child : children()) {
        if (auto *highlight = qobject_cast<TBoardHighlight *>(child))
            highlight->ownPictureBeneath();
    }
    const int pictureWidth = m_picture->width();
    const int pictureHeight = m_picture->height();
    if (pictureWidth > 0 && pictureHeight > 0) {
        const double ratio = double(pictureHeight) / double(pictureWidth);
        m_aspectRatio = std::isfinite(ratio) ? ratio : 1.0;
        if (m_autoSize && m_zoom == 1.0) {
            setGeometry(x(), y(), pictureWidth, pictureHeight);
        } else if (m_autoSize) {
            m_designSize = QSize(pictureWidth, pictureHeight);
            resize(BoardZoom::zoomedSize(m_designSize, m_zoom));
        }
    }
    if (m_picture->hasGraphic()) {
        // Pictures here are always bitmaps, which take the image's Transparent setting.
        m_picture->setTransparent(m_transparent);
        const QSize board = designSize();
        const bool coversControl = m_stretch || (pictureWidth >= board.width() && pictureHeight >= board.height());
        setOpaque(!m_picture->transparent() && coversControl);
        if (doPaletteChange() && m_drawing)
            repaint();
    } else {
        setOpaque(false);
    }
    m_backdropStale = true;
    if (!m_drawing)
        update();
}

void TBoardImage::startTour(tk::Message &message)
{
    TBoardHighlight *highlight = m_first;
    if (!highlight)
        return;
    QPointer<TBoardHighlight> guard(highlight);
    highlight->mouseEnterMessage(message);
    if (guard)
        guard->click();
    if (guard)
        guard->mouseLeaveMessage(message);
    // The tour opened the popup for the user, who closes it from the keyboard as often as not:
    // the focus goes back to the highlight, not to whichever window the window manager picks.
    if (TPopupForm *popup = guard ? guard->groupPopup() : nullptr; popup && popup->isVisible())
        popup->setFocusReturn(guard);
}

bool TBoardImage::event(QEvent *event)
{
    if (event->type() == QEvent::ChildRemoved)
        m_designGeometry.remove(static_cast<QChildEvent *>(event)->child());
    if (event->type() == tk::MessageEvent::eventType()) {
        tk::Message &message = static_cast<tk::MessageEvent *>(event)->message();
        if (message.msg == tk::WM_STARTTOUR) {
            startTour(message);
            return true;
        }
    }
    return tk::Control::event(event);
}

void TBoardImage::paintEvent(QPaintEvent *)
{
    if (!m_positionRecorded) {
        // The laid-out position, before any centring moves the image.
        m_designLeft = x();
        m_designTop = y();
        m_positionRecorded = true;
    }
    const bool designing = tk::isDesigning(this);
    if (!designing && m_centerOnForm && centreOnParent()) {
        // This paint covers only the region that was dirty at the old place.
        update();
    }
    QPainter painter(this);
    // Erased first, as any panel: where the picture leaves the control uncovered, its own face
    // colour shows, not the form's. (Not as a background role: children would inherit it.) A
    // board image that never had a picture is still marked opaque, and Qt erases nothing for
    // it: it shows its face too, not whatever was there.
    if (!isOpaque() || !m_picture->hasGraphic() || m_picture->width() <= 0 || m_picture->height() <= 0)
        painter.fillRect(rect(), palette().button());
    if (designing) {
        if (m_scale)
            setHeight(int(std::nearbyint(width() * m_aspectRatio)));
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
    struct DrawingGuard
    {
        bool &flag;
        bool saved;
        ~DrawingGuard() { flag = saved; }
    } guard{m_drawing, m_drawing};
    m_drawing = true;
    // Scaled by the zoom or the screen's pixel ratio, the photograph is filtered, not made of
    // blocks of repeated pixels; unscaled it is copied as it is.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    drawPicture(painter, destRect());
}

namespace {
// A scaled picture larger than this is drawn scaled at every paint instead of being kept.
constexpr qint64 ScaledPictureBytes = qint64(64) << 20;
// Back at the picture's own size, the memory a scaled one took is kept up to this much.
constexpr qint64 KeptStoreBytes = qint64(16) << 20;

bool isWhole(qreal value)
{
    return qAbs(value - std::round(value)) < 1e-6;
}

// A rectangle whose edges all lie on whole device pixels.
bool onWholePixels(const QRectF &rect)
{
    return isWhole(rect.left()) && isWhole(rect.top()) && isWhole(rect.width()) && isWhole(rect.height());
}

QSize wholeSize(const QRectF &rect)
{
    return QSize(int(std::round(rect.width())), int(std::round(rect.height())));
}

// The whole source drawn smoothly into the whole target.
void scaleInto(QImage &target, const QImage &source)
{
    QPainter scaler(&target);
    scaler.setCompositionMode(QPainter::CompositionMode_Source);
    scaler.setRenderHint(QPainter::SmoothPixmapTransform, true);
    scaler.drawImage(QRectF(QPointF(0, 0), QSizeF(target.size())), source);
}

// The memory of a scaled picture, held by every image made on it.
using PixelStore = std::shared_ptr<std::vector<uchar>>;

void releaseStore(void *holder)
{
    delete static_cast<PixelStore *>(holder);
}
} // namespace

// A fresh image's memory is new to the process, and touching it the first time costs more than
// scaling into it: the memory of the last scaled picture is used again when nothing else holds
// it, and it is large enough.
QImage TBoardImage::scaledPictureImage(const QSize &size, QImage::Format format)
{
    const size_t bytes = size_t(size.width()) * size_t(size.height()) * 4;
    m_scaledPicture = QImage();
    if (!m_scaledStore || m_scaledStore.use_count() > 1 || m_scaledStore->size() < bytes) {
        try {
            m_scaledStore = std::make_shared<std::vector<uchar>>(bytes);
        } catch (const std::bad_alloc &) {
            m_scaledStore.reset();
            return QImage();
        }
    }
    auto *holder = new PixelStore(m_scaledStore);
    return QImage(m_scaledStore->data(), size.width(), size.height(), size.width() * 4, format, releaseStore, holder);
}

const QImage *TBoardImage::pictureOnDevice(const QSize &deviceSize, qreal ratio)
{
    const QImage &source = m_picture->image();
    if (source.isNull() || source.hasAlphaChannel() || deviceSize.isEmpty())
        return nullptr;
    if (deviceSize == source.size() && ratio == 1.0) {
        // Shown as it is: nothing scaled is kept, but its memory is, unless it is large.
        m_scaledPicture = QImage();
        if (m_scaledStore && m_scaledStore->size() > size_t(KeptStoreBytes))
            m_scaledStore.reset();
        return &source;
    }
    if (qint64(deviceSize.width()) * deviceSize.height() * 4 > ScaledPictureBytes)
        return nullptr;
    if (m_scaledPicture.size() != deviceSize || m_scaledFrom != source.cacheKey()
        || m_scaledPicture.devicePixelRatio() != ratio) {
        QImage scaled = scaledPictureImage(deviceSize, source.format());
        if (scaled.isNull())
            return nullptr;
        scaleInto(scaled, source);
        scaled.setDevicePixelRatio(ratio);
        m_scaledPicture = scaled;
        m_scaledFrom = source.cacheKey();
    }
    return &m_scaledPicture;
}

void TBoardImage::drawPicture(QPainter &painter, const QRect &target)
{
    const QTransform toDevice = painter.deviceTransform();
    const QRectF onDevice = toDevice.mapRect(QRectF(target));
    // Only a picture enlarged or reduced onto whole pixels of a screen or an image comes from
    // what is kept; anything else (a printer, a document, a turned painter) is drawn as Qt
    // draws it, from the picture itself.
    const QImage *kept = nullptr;
    const QPaintEngine *engine = painter.paintEngine();
    if (engine && engine->type() == QPaintEngine::Raster && toDevice.type() <= QTransform::TxScale
        && target.width() > 0 && onWholePixels(onDevice)) {
        kept = pictureOnDevice(wholeSize(onDevice), onDevice.width() / target.width());
    }
    if (kept == &m_picture->image() || !kept)
        m_picture->draw(painter, target);
    else
        painter.drawImage(QRectF(target), *kept);
}

bool TBoardImage::centreOnParent()
{
    if (!parentWidget())
        return false;
    const QSize outer = tk::parentOuterSize(this);
    const QPoint centred((outer.width() - width()) / 2, (outer.height() - height()) / 2);
    if (centred == pos())
        return false;
    setLeft(centred.x());
    setTop(centred.y());
    return true;
}

void TBoardImage::changeEvent(QEvent *event)
{
    tk::Control::changeEvent(event);
    // What the board draws depends on its palette and style too.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        m_backdropStale = true;
}

// ---- Zoom -----------------------------------------------------------------------------------

QSize TBoardImage::designSize() const
{
    return m_zoom == 1.0 ? size() : m_designSize;
}

QRect TBoardImage::designGeometryOf(const QWidget *control) const
{
    if (!control)
        return QRect();
    if (m_zoom == 1.0)
        return control->geometry();
    return m_designGeometry.value(control, control->geometry());
}

void TBoardImage::noteDesignGeometry()
{
    if (m_zoom == 1.0) {
        m_designSize = size();
        m_designGeometry.clear();
    }
    // A control that came onto the board while it was zoomed counts as placed at that zoom.
    const auto children = this->children();
    for (const QObject *child : children) {
        const auto *control = qobject_cast<const QWidget *>(child);
        if (!control || control->isWindow() || m_designGeometry.contains(control))
            continue;
        const QRect now = control->geometry();
        m_designGeometry.insert(control, m_zoom == 1.0 ? now : BoardZoom::zoomedRect(now, 1.0 / m_zoom));
    }
}

void TBoardImage::setZoom(double zoom)
{
    zoom = BoardZoom::bounded(zoom);
    if (zoom == m_zoom)
        return;
    noteDesignGeometry();
    const double previous = m_zoom;
    m_zoom = zoom;
    applyZoom(previous);
}

void TBoardImage::applyZoom(double previousZoom)
{
    const QPoint previousPlace = pos();
    // QWidget's own geometry, not the control's bounds: constraints and the resize hooks are
    // about the laid-out size, not about how large it is shown.
    QWidget::resize(BoardZoom::zoomedSize(m_designSize, m_zoom));
    for (auto at = m_designGeometry.cbegin(); at != m_designGeometry.cend(); ++at) {
        auto *control = static_cast<QWidget *>(const_cast<QObject *>(at.key()));
        control->setGeometry(BoardZoom::zoomedRect(at.value(), m_zoom));
    }
    if (m_zoom == 1.0) {
        // Back as laid out: later changes at 100 % are the layout's own again.
        m_designGeometry.clear();
    }
    m_backdropStale = true;
    // The board was centred before: it is centred again at once, so that its popups can move
    // with it now. Before its first paint it stays where it was laid out, as that paint must
    // record.
    if (m_positionRecorded && m_centerOnForm && !tk::isDesigning(this))
        centreOnParent();
    const QPoint place = pos();
    const auto children = this->children();
    for (QObject *child : children) {
        auto *highlight = qobject_cast<TBoardHighlight *>(child);
        if (!highlight)
            continue;
        if (TPopupForm *popup = highlight->popupForm())
            popup->followBoard(previousPlace, previousZoom, place, m_zoom);
        if (highlight->isPrepared())
            reshadeLater(highlight);
    }
    update();
}

namespace {
// Up to this many controls on a board may be rendered beneath one at a time.
constexpr int FewControls = 16;
} // namespace

const TBoardImage::Backdrop &TBoardImage::backdrop(double devicePixelRatio, const QRect &needed)
{
    const QRect wanted = needed & rect();
    // A board being designed draws its outline and changes with every edit: never kept.
    // A stretched or centred picture moves with the board's size, hidden or shown, whether or
    // not the resize has been told yet: the size is part of what the rendering was made for.
    if (m_backdropStale || tk::isDesigning(this) || m_backdrop.image.devicePixelRatio() != devicePixelRatio
        || m_backdropBoardSize != size() || (!wanted.isEmpty() && !m_backdropArea.contains(wanted))) {
        // Where the board shows nothing but its picture, what it draws is the picture as it is
        // shown: kept already, nothing to render or copy.
        const QRect target = destRect();
        const QRectF onDevice = QRectF(target.topLeft() * devicePixelRatio, QSizeF(target.size()) * devicePixelRatio);
        if (!tk::isDesigning(this) && isOpaque() && target.contains(rect()) && onWholePixels(onDevice)) {
            if (const QImage *shown = pictureOnDevice(wholeSize(onDevice), devicePixelRatio)) {
                m_backdrop = {*shown, QPoint(int(std::round(onDevice.left())), int(std::round(onDevice.top()))),
                              shown == &m_picture->image()};
                m_backdropArea = rect();
                m_backdropBoardSize = size();
                m_backdropStale = false;
                releaseBackdropLater();
                return m_backdrop;
            }
        }
        // Only the part the controls cover is ever cut from. A few controls that cover little
        // of what lies between them (this program's three headers) are rendered one at a time,
        // as each asks: the whole would cost memory and time for nothing.
        QRect covered = needed;
        qint64 coveredArea = qint64(needed.width()) * needed.height();
        int controls = 0;
        const auto children = this->children();
        for (const QObject *child : children) {
            const auto *control = qobject_cast<const QWidget *>(child);
            if (!control || control->isWindow())
                continue;
            covered |= control->geometry();
            coveredArea += qint64(control->width()) * control->height();
            ++controls;
        }
        if (controls <= FewControls && coveredArea * 2 < qint64(covered.width()) * covered.height())
            covered = needed;
        covered &= rect();
        const QRect deviceCovered = BoardZoom::deviceRect(covered, devicePixelRatio);
        QImage image(deviceCovered.size(), QImage::Format_RGB32);
        if (!image.isNull()) {
            image.setDevicePixelRatio(devicePixelRatio);
            image.fill(Qt::black);
            QPainter painter(&image);
            render(&painter, QPoint(), QRegion(covered), QWidget::DrawWindowBackground);
        }
        m_backdrop = {image, deviceCovered.topLeft()};
        m_backdropArea = covered;
        m_backdropBoardSize = size();
        m_backdropStale = false;
        releaseBackdropLater();
    }
    return m_backdrop;
}

// Kept for the rest of this event, and while highlights wait to be shaded again: a board at a
// large zoom and pixel ratio is many megabytes, and the next paint that needs it may be long
// after.
void TBoardImage::releaseBackdropLater()
{
    if (m_backdropReleasePosted)
        return;
    m_backdropReleasePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_backdropReleasePosted = false;
            if (m_reshader->pending()) {
                releaseBackdropLater();
                return;
            }
            m_backdrop = Backdrop();
            m_backdropArea = QRect();
        },
        Qt::QueuedConnection);
}

void TBoardImage::reshadeLater(TBoardHighlight *highlight)
{
    m_reshader->enqueue(highlight);
}

bool TBoardImage::reshadePending() const
{
    return m_reshader->pending();
}

void TBoardImage::finishReshading()
{
    m_reshader->finish();
}

void TBoardImage::click()
{
    if (m_onClick)
        m_onClick(this);
}

void TBoardImage::dblClick()
{
    if (m_onDblClick)
        m_onDblClick(this);
}
