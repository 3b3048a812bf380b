/*
 * Moves, sizes and constrains the control and turns Qt's mouse and context-menu events into the
 * kit's events. Left, Top, Width and Height all end in setBounds, which asks canResize, then
 * constrainedResize on a copy of the limits, then clamps and applies the geometry only when it
 * changed. The mouse handlers accept every event and keep m_clicked between a left press and its
 * release to decide on click(). Wherever a virtual hook or handler runs, a QPointer to the control
 * tells whether it still exists before anything else touches it.
 */
#include "control.h"

#include "toolkit/anchors.h"
#include "toolkit/popupmenu.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

namespace tk {

Control::Control(QWidget *parent)
    : QWidget(parent)
{
}

void Control::setBounds(int left, int top, int width, int height)
{
    // canResize and constrainedResize are virtual and may raise handlers that delete the control;
    // self turns null then, and nothing below touches the control.
    QPointer<Control> self(this);
    if (!canResize(width, height) || !self)
        return;
    // Local copies, so changes constrainedResize makes hold for this call only and m_constraints
    // keeps its values.
    int minWidth = m_constraints.minWidth;
    int minHeight = m_constraints.minHeight;
    int maxWidth = m_constraints.maxWidth;
    int maxHeight = m_constraints.maxHeight;
    constrainedResize(minWidth, minHeight, maxWidth, maxHeight);
    if (!self)
        return;
    // The maximum is checked first, and a limit of 0 is skipped: with maxWidth 200 a width of 250
    // becomes 200; with minWidth 50 and no maximum, 30 becomes 50.
    if (maxWidth > 0 && width > maxWidth)
        width = maxWidth;
    else if (minWidth > 0 && width < minWidth)
        width = minWidth;
    if (maxHeight > 0 && height > maxHeight)
        height = maxHeight;
    else if (minHeight > 0 && height < minHeight)
        height = minHeight;
    // A negative size left by canResize is stored as 0.
    const QRect bounds(left, top, qMax(0, width), qMax(0, height));
    // An unchanged rectangle is not set again, so it raises no move or resize.
    if (bounds != geometry())
        setGeometry(bounds);
}

// By default every size is accepted as offered.
bool Control::canResize(int &, int &)
{
    return true;
}

void Control::constrainedResize(int &, int &, int &, int &)
{
}

void Control::setLeft(int value)
{
    // The same value does nothing, so canResize is not asked.
    if (value != x())
        setBounds(value, y(), width(), height());
}

void Control::setTop(int value)
{
    if (value != y())
        setBounds(x(), value, width(), height());
}

void Control::setWidth(int value)
{
    if (value != width())
        setBounds(x(), y(), value, height());
}

void Control::setHeight(int value)
{
    if (value != height())
        setBounds(x(), y(), width(), value);
}

void Control::setAlign(TAlign value)
{
    if (value == m_align)
        return;
    m_align = value;
    // Only alTop acts at once here; any other value is just recorded.
    if (value == alTop)
        alignToTop(this);
}

TAnchors Control::anchors() const
{
    return anchorsOf(this);
}

void Control::setAnchors(TAnchors value)
{
    tk::setAnchors(this, value);
}

bool Control::visibleFlag() const
{
    return ownVisibility(this);
}

void Control::setVisibleFlag(bool value)
{
    setVisible(value);
}

void Control::setConstraints(const SizeConstraints &value)
{
    if (value == m_constraints)
        return;
    m_constraints = value;
    // Qt takes sizes up to QWIDGETSIZE_MAX, which also stands for no maximum; a maximum below
    // the minimum gives way to it.
    const auto limit = [](int size) { return qBound(0, size, QWIDGETSIZE_MAX); };
    // A maximum of 0 means none; any other is raised to at least the minimum: minimum 100 with
    // maximum 50 gives 100.
    const auto maximum = [](int size, int minimum) { return size > 0 ? qMax(size, minimum) : QWIDGETSIZE_MAX; };
    const QSize minimum(limit(value.minWidth), limit(value.minHeight));
    setMinimumSize(minimum);
    setMaximumSize(maximum(limit(value.maxWidth), minimum.width()), maximum(limit(value.maxHeight), minimum.height()));
}

TPopupMenu *Control::popupMenu() const
{
    return m_popupMenu;
}

void Control::setPopupMenu(TPopupMenu *menu)
{
    m_popupMenu = menu;
}

void Control::setOnMouseMove(const MouseMoveEvent &event)
{
    m_onMouseMove = event;
    // Without a handler the control keeps Qt's default, where moves arrive only while a button is
    // held.
    if (event)
        setMouseTracking(true);
}

void Control::fireMouseButtonEvent(const MouseEvent &handler, const QMouseEvent &event)
{
    // An unassigned handler or a button beyond left, right and middle fires nothing.
    const auto button = mouseButtonOf(event.button());
    if (!handler || !button)
        return;
    const QPoint at = event.position().toPoint();
    // ssDouble is set only when Qt reports the press as a double click.
    handler(this, *button, shiftStateOf(event.modifiers(), event.buttons(), event.type() == QEvent::MouseButtonDblClick),
            at.x(), at.y());
}

void Control::mousePressEvent(QMouseEvent *event)
{
    // Accepted so the press does not reach the parent widget.
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_clicked = true;
    fireMouseButtonEvent(m_onMouseDown, *event);
}

void Control::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click: the double click first, then its mouse-down; it
    // starts no click, so its release gives none.
    event->accept();
    // dblClick may destroy the control; the mouse-down then is skipped.
    QPointer<Control> self(this);
    if (event->button() == Qt::LeftButton) {
        m_clicked = false;
        dblClick();
    }
    if (self)
        fireMouseButtonEvent(m_onMouseDown, *event);
}

void Control::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_onMouseMove) {
        const QPoint at = event->position().toPoint();
        m_onMouseMove(this, shiftStateOf(event->modifiers(), event->buttons(), false), at.x(), at.y());
    }
}

void Control::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    QPointer<Control> self(this);
    if (event->button() == Qt::LeftButton) {
        // A click needs both a left press on this control and a release inside its rectangle;
        // dragging out before releasing gives none.
        const bool completed = m_clicked && rect().contains(event->position().toPoint());
        // Cleared before click() runs, so a handler there finds no click pending.
        m_clicked = false;
        if (completed)
            click();
    }
    if (self)
        fireMouseButtonEvent(m_onMouseUp, *event);
}

void Control::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_popupMenu) {
        // The parent's menu, if any, shows instead.
        QWidget::contextMenuEvent(event);
        return;
    }
    // Accepted so no parent shows its own menu as well.
    event->accept();
    m_popupMenu->popup(event->globalPos());
}

} // namespace tk
