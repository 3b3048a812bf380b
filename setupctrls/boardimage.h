#pragma once

#include "toolkit/control.h"
#include "toolkit/message.h"
#include "toolkit/notifyevent.h"
#include "toolkit/picture.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QRect>

#include <memory>
#include <vector>

class QPainter;

#include "setupctrls/boardhighlight.h"
#include "toolkit/mainmenu.h"
#include "toolkit/popupmenu.h"

class LookReshader;

// The photograph of the card, carrying the highlights as its children. Draws its picture
// like an image control, centres itself on its parent's outer size at every run-time paint,
// and remembers where it was laid out (DesignLeft, DesignTop) so popups can be placed
// relative to that. WM_STARTTOUR starts the guided tour at the First highlight.
//
// The board can be shown at a zoom factor: it and every control on it take their laid-out
// rectangles scaled (BoardZoom), the picture is drawn smoothly into the larger or smaller board,
// and popups keep their place relative to the board. At 100 % everything is as laid out.
class TBoardImage : public tk::Control
{
    Q_OBJECT
    Q_PROPERTY(TBoardHighlight *First READ first WRITE setFirst)
    Q_PROPERTY(TMainMenu *Menu READ menu WRITE setMenu)
    Q_PROPERTY(bool CenterOnForm READ centerOnForm WRITE setCenterOnForm)
    Q_PROPERTY(bool Scale READ scale WRITE setScale)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool Center READ center WRITE setCenter)
    Q_PROPERTY(tk::Picture *Picture READ picture)
    Q_PROPERTY(TPopupMenu *PopupMenu READ popupMenu WRITE setPopupMenu)
    Q_PROPERTY(bool Stretch READ stretch WRITE setStretch)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(tk::NotifyEvent OnClick MEMBER m_onClick)
    Q_PROPERTY(tk::NotifyEvent OnDblClick MEMBER m_onDblClick)
    Q_CLASSINFO("default:CenterOnForm", "true")
    Q_CLASSINFO("default:Scale", "true")
    Q_CLASSINFO("default:AutoSize", "true")
    Q_CLASSINFO("default:Center", "false")
    Q_CLASSINFO("default:Stretch", "false")
    Q_CLASSINFO("default:Transparent", "false")

public:
    explicit TBoardImage(QWidget *parent = nullptr);
    ~TBoardImage() override;

    TBoardHighlight *first() const;
    void setFirst(TBoardHighlight *highlight);
    TMainMenu *menu() const;
    void setMenu(TMainMenu *menu);
    bool centerOnForm() const { return m_centerOnForm; }
    void setCenterOnForm(bool value) { m_centerOnForm = value; }
    bool scale() const { return m_scale; }
    void setScale(bool value);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool value) { m_autoSize = value; }
    bool center() const { return m_center; }
    void setCenter(bool value);
    bool stretch() const { return m_stretch; }
    void setStretch(bool value);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool value);

    tk::Picture *picture() const { return m_picture; }
    // Copies the other picture's contents into the owned one.
    void setPicture(const tk::Picture &picture);

    // The rectangle, in client coordinates, the picture is drawn into: the whole board when
    // stretched, else the picture's own size (centred on the board, or at its top left), zoomed
    // with the board.
    QRect destRect() const;
    // The same at 100 %, on the board as laid out (its design size when stretched).
    QRect pictureRectAtActualSize() const;
    // The size automatic sizing may give the control; always allowed.
    bool canAutoSize(int &newWidth, int &newHeight) const;
    // Qt paints without palettes: there is never a palette to realise.
    bool doPaletteChange();
    quintptr getPalette() const { return 0; }

    void click() override;
    void dblClick() override;

    void pictureChanged(QObject *sender);
    void startTour(tk::Message &message);

    // The zoom factor, 1 as laid out. Setting it scales the board and the controls on it from
    // their laid-out rectangles, centres the board at once (once its first paint has recorded
    // where it was laid out), moves the popups of its highlights with it and has the
    // highlights' looks shaded again at their new size, soon after, in the event loop.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The board's size and a control's rectangle at 100 %.
    QSize designSize() const;
    QRect designGeometryOf(const QWidget *control) const;

    // What the board itself draws (the picture, and its face where the picture leaves it
    // uncovered), without the controls on it, in device pixels at the given ratio, over the
    // part of the board its controls cover (and at least the part needed, in the board's
    // coordinates). Rendered once when first asked for, kept until the event being handled is
    // done (or something it shows changes): the looks of every highlight painted or shaded in
    // one go are cut from one rendering.
    struct Backdrop
    {
        QImage image;
        // Where the image's top-left pixel lies on the board, in device pixels.
        QPoint origin;
        // The image is the board's picture itself, as the board keeps it while it shows it,
        // not a rendering made for this event: parts of it may be read in place for as long as
        // one likes.
        bool picture = false;
    };
    const Backdrop &backdrop(double devicePixelRatio, const QRect &needed);
    // Has the highlight's looks shaded again soon, in the event loop: its size or the screen's
    // pixel ratio changed. Until then it shows its old looks scaled.
    void reshadeLater(TBoardHighlight *highlight);
    // Highlights still waiting to be shaded again.
    bool reshadePending() const;
    // Shades every highlight still waiting now.
    void finishReshading();

    double aspectRatio() const { return m_aspectRatio; }
    bool isDrawing() const { return m_drawing; }
    bool positionRecorded() const { return m_positionRecorded; }
    int designLeft() const { return m_designLeft; }
    int designTop() const { return m_designTop; }
    // The opaque mark: its own repaints do not erase the background first.
    bool isOpaque() const { return testAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Moves the board to the centre of its parent's outer size; true when it moved.
    bool centreOnParent();
    // Takes the laid-out rectangles of the board and its controls, as they are at 100 %.
    void noteDesignGeometry();
    void applyZoom(double previousZoom);
    void releaseBackdropLater();
    // Draws the picture into target. Scaled (a zoom, a screen of another pixel ratio), it is
    // scaled once into an image of the target's size in device pixels, and that image is what
    // every paint and every backdrop copies from until the size or the picture changes: a zoom
    // step scales the photograph once, not once for the frame and again for the looks.
    void drawPicture(QPainter &painter, const QRect &target);
    // The picture as shown at the size in device pixels: the picture itself when that is its
    // own size, else the kept scaled one (made now if need be); null when it is not kept (a
    // picture with transparency, or one too large to keep).
    const QImage *pictureOnDevice(const QSize &deviceSize, qreal ratio);
    QImage scaledPictureImage(const QSize &size, QImage::Format format);
    void setOpaque(bool opaque);
    void changeAndRecompute(bool &field, bool value);

    QPointer<TBoardHighlight> m_first;
    QPointer<TMainMenu> m_menu;
    bool m_centerOnForm = true;
    bool m_scale = true;
    bool m_autoSize = true;
    bool m_center = false;
    bool m_stretch = false;
    bool m_transparent = false;
    tk::Picture *m_picture = nullptr;
    tk::NotifyEvent m_onClick;
    tk::NotifyEvent m_onDblClick;

    double m_aspectRatio = 1.0;
    bool m_drawing = false;
    bool m_positionRecorded = false;
    int m_designLeft = 0;
    int m_designTop = 0;

    double m_zoom = 1.0;
    // Laid-out sizes and rectangles, kept while the zoom is not 100 %.
    QSize m_designSize;
    QHash<const QObject *, QRect> m_designGeometry;
    Backdrop m_backdrop;
    // The part of the board, in its own coordinates, the backdrop shows.
    QRect m_backdropArea;
    // The board's size when the backdrop was rendered.
    QSize m_backdropBoardSize;
    bool m_backdropStale = true;
    bool m_backdropReleasePosted = false;
    // The picture scaled to the size it was last drawn at (in device pixels), and the picture
    // it was scaled from.
    QImage m_scaledPicture;
    qint64 m_scaledFrom = 0;
    // The memory of the scaled picture, kept for the next one.
    std::shared_ptr<std::vector<uchar>> m_scaledStore;
    LookReshader *m_reshader = nullptr;
};
