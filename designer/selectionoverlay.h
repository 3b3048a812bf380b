#pragma once

#include "designer/geometrycommand.h"
#include "designer/grabhandles.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class DesignDocument;
class QPainter;

// The designer's glass over the form being designed: it takes every pointer event and key meant
// for the form, so the form's components never see the pointer (nothing hovers, nothing pops
// up), and it draws the selection: a frame with eight sizing handles around one selected
// control, a frame with corner marks around each of several.
//
// It also marks every highlight's rectangle in its kind's colour, as a highlight looks like the
// photograph beneath it until it is lit.
//
// A click selects the control under the pointer, Ctrl+click (or Shift+click) adds it or takes it
// out; dragging from the form's bare client area, or with Ctrl held from anywhere but the
// selection, draws a rubber band that selects the controls it touches beside each other.
// Dragging a selected control moves the selection, with Ctrl held copies it; dragging a handle
// sizes the control; arrow keys move it by one pixel, with Shift by ten, and with Ctrl size it;
// Delete removes it; Escape selects the parent; Ctrl and the wheel zoom. A drag, and an arrow
// key held down, are each one undo step.
class SelectionOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit SelectionOverlay(QWidget *surface);

    void setDocument(DesignDocument *document);
    DesignDocument *document() const { return m_document; }

    // How large the form is shown: 1 shows the form itself through the glass; at any other
    // factor the glass shows the form's picture scaled, pixels as squares, and a drag moves by
    // the form's own pixels.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

    // The component under a point of the overlay: the nearest layout component the form shows
    // there, the form itself where it shows none of them, nullptr outside the form.
    QObject *componentAt(const QPoint &point) const;
    // A control's rectangle in the overlay's coordinates, at the zoom.
    QRect rectOf(const QWidget *control) const;
    // Where a new control goes on parent when nothing else says: under the last press on it,
    // else its centre; in parent's own (unzoomed) coordinates.
    QPoint placeFor(const QWidget *parent) const;

    // A point of the overlay (as shown, at the zoom) in control's own coordinates.
    QPoint pointIn(const QWidget *control, const QPoint &shown) const;

    // The controls of the selection that moving moves: the selected controls on the form,
    // without those inside another selected one.
    QList<QWidget *> movableSelection() const;

signals:
    void contextMenuWanted(QObject *component, const QPoint &globalPosition);
    // Ctrl and a drag of the selection ended: copies of it are wanted, moved by delta.
    void copyDropped(const QPoint &delta);
    // Ctrl and the wheel ask for another zoom.
    void zoomWanted(double zoom);
    // A palette entry (ComponentPalette's data) was dropped at a point of the overlay.
    void paletteDropped(const QByteArray &entry, const QPoint &shown);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    enum class Gesture { None, Pending, Move, Resize, RubberBand };

    QWidget *formWidget() const;
    void startMove();
    void moveBy(const QPoint &delta);
    void finishMove(int gesture, const QString &text);
    void selectInBand(const QRect &band, bool adding);
    QWidget *bandContainer(QObject *pressed) const;
    void keyStep(const QPoint &step, bool sizing);
    bool startsKeyGesture(const QKeyEvent *event);
    void finishCopy();
    void formChanged();
    void repaintSelection();
    void paintZoomedForm(QPainter &painter, const QRect &area);
    void paintHighlightOutlines(QPainter &painter);
    QPoint logical(const QPoint &point) const;
    QPoint logicalDelta(const QPoint &delta) const;
    void announceSelection();

    QPointer<DesignDocument> m_document;
    Gesture m_gesture = Gesture::None;
    QPoint m_pressAt;
    Qt::KeyboardModifiers m_pressModifiers;
    QPointer<QObject> m_pressed;
    QPointer<QWidget> m_bandContainer;
    QRect m_band;
    grabhandles::Edges m_edges;
    QList<BoundsChange> m_moving;
    QRect m_painted;
    QPointer<QWidget> m_lastPressedParent;
    QPoint m_lastPressedAt;
    int m_nextGesture = 1;
    int m_keyGesture = 0;
    int m_lastKey = 0;
    Qt::KeyboardModifiers m_lastModifiers;
    quint64 m_lastKeyTime = 0;
    bool m_copying = false;
    double m_zoom = 1.0;
    int m_wheelRest = 0;
};
