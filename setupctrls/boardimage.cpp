#include "boardimage.h"

#include "setupctrls/boardhighlight.h"
#include "setupctrls/popupform.h"
#include "toolkit/anchors.h"
#include "toolkit/componentstate.h"
#include "toolkit/mainmenu.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

TBoardImage::TBoardImage(QWidget *parent)
    : tk::Control(parent)
{
    // A board image that never receives a picture stays opaque, like any panel.
    setOpaque(true);
    m_picture = new tk::Picture(this);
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
    const int pictureWidth = m_picture->width();
    const int pictureHeight = m_picture->height();
    if (m_center)
        return QRect((width() - pictureWidth) / 2, (height() - pictureHeight) / 2, pictureWidth, pictureHeight);
    return QRect(0, 0, pictureWidth, pictureHeight);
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
    const int pictureWidth = m_picture->width();
    const int pictureHeight = m_picture->height();
    if (pictureWidth > 0 && pictureHeight > 0) {
        const double ratio = double(pictureHeight) / double(pictureWidth);
        m_aspectRatio = std::isfinite(ratio) ? ratio : 1.0;
        if (m_autoSize)
            setGeometry(x(), y(), pictureWidth, pictureHeight);
    }
    if (m_picture->hasGraphic()) {
        // Pictures here are always bitmaps, which take the image's Transparent setting.
        m_picture->setTransparent(m_transparent);
        const bool coversControl = m_stretch || (pictureWidth >= width() && pictureHeight >= height());
        setOpaque(!m_picture->transparent() && coversControl);
        if (doPaletteChange() && m_drawing)
            repaint();
    } else {
        setOpaque(false);
    }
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
    if (!designing && m_centerOnForm && parentWidget()) {
        const QSize outer = tk::parentOuterSize(this);
        const QPoint centred((outer.width() - width()) / 2, (outer.height() - height()) / 2);
        if (centred != pos()) {
            setLeft(centred.x());
            setTop(centred.y());
            // This paint covers only the region that was dirty at the old place.
            update();
        }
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
    m_picture->draw(painter, destRect());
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
