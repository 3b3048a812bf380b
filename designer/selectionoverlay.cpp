/*
 * Draws selection marks over the designed form and turns mouse, key, wheel and drag input into
 * edits of its document. A press records what was hit and sets the gesture to Pending. A move past
 * the drag distance makes it a rubber band, a move, or, from a handle, a resize, and the release
 * ends it as a selection change, a recorded move or size, or a copy. At a zoom other than 1.0 the
 * overlay paints a rendered image of the form itself, and shown points are made logical by
 * dividing by the zoom.
 */
#include "selectionoverlay.h"

#include "designer/componentpalette.h"
#include "designer/designdocument.h"
#include "designer/formedits.h"
#include "designer/formglassaccessible.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardzoom.h"
#include "setupctrls/highlightkinds.h"
#include "toolkit/layoutmainwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QWheelEvent>

namespace {

QRect outlineOf(const QRect &control)
{
    // Grows the rect a pixel up and left for the frame line: (10, 10, 20×20) becomes (9, 9,
    // 21×21).
    return control.adjusted(-1, -1, 0, 0);
}

} // namespace

SelectionOverlay::SelectionOverlay(QWidget *surface)
    : QWidget(surface)
{
    setObjectName(QStringLiteral("SelectionOverlay"));
    // Strong focus lets a click or Tab give the overlay the arrow, Delete and Escape keys.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAccessibleName(tr("Form"));
    setAccessibleDescription(tr("The form being designed. Arrow keys move the selection, Shift+arrow keys by ten pixels; "
                                "Ctrl+arrow keys size it, with Shift by ten pixels; Delete removes it."));
}

void SelectionOverlay::setZoom(double zoom)
{
    // Bounded first, so a request that clamps to the current zoom repaints nothing.
    zoom = BoardZoom::bounded(zoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    update();
}

QPoint SelectionOverlay::logical(const QPoint &point) const
{
    // Shown to logical divides by the zoom and rounds: at 2.0, (101, 40) becomes (51, 20), since
    // qRound takes 50.5 up.
    return m_zoom == 1.0 ? point : QPoint(qRound(point.x() / m_zoom), qRound(point.y() / m_zoom));
}

QPoint SelectionOverlay::logicalDelta(const QPoint &delta) const
{
    // Deltas use the same division, so a 10-pixel drag at zoom 2.0 moves a control 5 logical
    // pixels.
    return logical(delta);
}

void SelectionOverlay::setDocument(DesignDocument *document)
{
    // Drops every connection from the old document to this overlay, so its edits and selection
    // changes stop reaching it.
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    // A gesture begun on the old document is abandoned, and m_moving no longer holds controls of a
    // form that is gone from view.
    m_gesture = Gesture::None;
    m_moving.clear();
    if (document) {
        connect(document, &DesignDocument::edited, this, &SelectionOverlay::formChanged);
        // Every selection change both repaints the marks and reports the new selection to
        // accessibility.
        connect(document->selection(), &DesignSelection::changed, this, &SelectionOverlay::repaintSelection);
        connect(document->selection(), &DesignSelection::changed, this, &SelectionOverlay::announceSelection);
    }
    update();
}

QWidget *SelectionOverlay::formWidget() const
{
    if (!m_document)
        return nullptr;
    return m_document->form();
}

QObject *SelectionOverlay::componentAt(const QPoint &shown) const
{
    // Hits are tested in logical coordinates. A point outside the form's geometry gives null.
    // Inside it, childAt takes form-relative coordinates, and a hit that maps to no layout
    // component falls back to the form itself.
    const QPoint point = logical(shown);
    QWidget *form = formWidget();
    if (!form || !form->geometry().contains(point))
        return nullptr;
    QWidget *under = form->childAt(point - form->pos());
    QObject *component = formedits::layoutComponentAt(under, form);
    return component ? component : form;
}

QRect SelectionOverlay::rectOf(const QWidget *control) const
{
    // Only controls under the overlay's parent can be placed; any other gives an empty rect, which
    // intersects nothing.
    if (!control || !parentWidget() || !parentWidget()->isAncestorOf(control))
        return QRect();
    // The control's top-left in the parent, less the overlay's own position, gives its place at
    // 100 %. At other zooms, BoardZoom scales the whole rect.
    const QRect logicalRect(control->mapTo(parentWidget(), QPoint(0, 0)) - pos(), control->size());
    return m_zoom == 1.0 ? logicalRect : BoardZoom::zoomedRect(logicalRect, m_zoom);
}

QPoint SelectionOverlay::pointIn(const QWidget *control, const QPoint &shown) const
{
    if (!control || !parentWidget() || !parentWidget()->isAncestorOf(control))
        return QPoint();
    // The inverse of rectOf's placement. At zoom 2.0, a shown (60, 40) on a control whose logical
    // offset is (20, 10) gives (30, 20) − (20, 10) = (10, 10).
    return logical(shown) - (control->mapTo(parentWidget(), QPoint(0, 0)) - pos());
}

QPoint SelectionOverlay::placeFor(const QWidget *parent) const
{
    // The last press or context-click place is reused only for the same parent, and only while it
    // still lies inside it. Otherwise the parent's centre is used, and a null parent gives (0, 0).
    if (parent && m_lastPressedParent == parent && parent->rect().contains(m_lastPressedAt))
        return m_lastPressedAt;
    return parent ? parent->rect().center() : QPoint();
}

QList<QWidget *> SelectionOverlay::movableSelection() const
{
    QList<QWidget *> movable;
    if (!m_document)
        return movable;
    const QList<QObject *> selected = m_document->selection()->items();
    QWidget *form = formWidget();
    for (QObject *item : selected) {
        auto *control = qobject_cast<QWidget *>(item);
        // Skips non-widgets, the form, menu bars, controls outside the form and hidden controls.
        if (!control || control == form || qobject_cast<QMenuBar *>(control) || !form->isAncestorOf(control)
            || !control->isVisible())
            continue;
        // A control with a selected ancestor below the form is left out. It already moves with
        // that ancestor, and moving both would shift it twice.
        bool inside = false;
        for (QObject *up = control->parent(); up && up != form && !inside; up = up->parent())
            inside = selected.contains(up);
        if (!inside)
            movable.append(control);
    }
    return movable;
}

void SelectionOverlay::announceSelection()
{
    if (!QAccessible::isActive() || !m_document)
        return;
    // Selection is reported on the accessible item for the primary selection, and Focus too while
    // the overlay holds focus. No item means nothing is reported.
    auto *glass = static_cast<FormGlassAccessible *>(QAccessible::queryAccessibleInterface(this));
    QAccessibleInterface *item = glass ? glass->itemFor(m_document->selection()->primary()) : nullptr;
    if (!item)
        return;
    QAccessibleEvent event(item, QAccessible::Selection);
    QAccessible::updateAccessibility(&event);
    if (hasFocus()) {
        QAccessibleEvent focus(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void SelectionOverlay::formChanged()
{
    // Zoomed, the glass shows the form itself, and shows it anew; at 100 % the form shows
    // through, and only the marks are drawn again.
    update();
    if (m_zoom != 1.0) {
        // The form's controls settle at their next paint (a panel shown for editing, a look):
        // shown again once they have.
        QTimer::singleShot(50, this, qOverload<>(&QWidget::update));
    }
}

void SelectionOverlay::repaintSelection()
{
    // Zoomed, the marks are part of the whole painted image, so only a full repaint is correct.
    if (m_zoom != 1.0) {
        update();
        return;
    }
    // What was drawn last and what is drawn now; the rest of the glass is clear.
    QRect now;
    if (m_document) {
        for (QObject *item : m_document->selection()->items()) {
            // Each outline is grown by the handle size on every side, so the handles that stand
            // out of the frame fall inside the repainted area.
            if (auto *control = qobject_cast<QWidget *>(item); control && control->isVisible())
                now |= outlineOf(rectOf(control)).adjusted(-grabhandles::Size, -grabhandles::Size, grabhandles::Size,
                                                           grabhandles::Size);
        }
    }
    // Repainting the union of the last and the new areas erases marks the selection has lost and
    // draws its new ones without repainting the whole glass.
    update(m_painted | now);
    m_painted = now;
}

void SelectionOverlay::paintZoomedForm(QPainter &painter, const QRect &area)
{
    painter.fillRect(area, palette().color(QPalette::Dark));
    QWidget *form = formWidget();
    if (!form)
        return;
    // The form is rendered into a transparent image its own size, then drawn into rectOf(form),
    // which scales it to the zoomed size.
    QImage image(form->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    form->render(&image);
    // Pixels as squares: a jumper is placed to the pixel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_zoom < 1.0);
    painter.drawImage(rectOf(form), image);
}

void SelectionOverlay::paintHighlightOutlines(QPainter &painter)
{
    // A highlight looks like the photograph until it is lit: each one's rectangle is marked
    // in its kind's colour, as form designers mark the controls that draw nothing themselves.
    const auto highlights = formWidget()->findChildren<TBoardHighlight *>();
    // Reached only from paintEvent after formWidget() was found non-null.
    for (const TBoardHighlight *highlight : highlights) {
        if (!highlight->isVisible())
            continue;
        const HighlightKind *kind = highlightKind(highlight->highlightType());
        // A highlight type with no known kind is outlined in magenta.
        const QColor colour = kind ? QColor(kind->color.red, kind->color.green, kind->color.blue) : QColor(Qt::magenta);
        // Light beneath, the kind's colour dashed over it: seen on a dark board and a pale one.
        const QRect outline = rectOf(highlight).adjusted(0, 0, -1, -1);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 255, 255, 190), 1));
        painter.drawRect(outline);
        painter.setPen(QPen(colour, 1, Qt::DashLine));
        painter.drawRect(outline);
    }
}

void SelectionOverlay::paintEvent(QPaintEvent *event)
{
    if (!m_document)
        return;
    QPainter painter(this);
    // Painting order matters: the zoomed form goes first, then the highlight outlines, the
    // selection marks and the band over it.
    if (m_zoom != 1.0)
        paintZoomedForm(painter, event->rect());
    if (formWidget())
        paintHighlightOutlines(painter);
    const QList<QObject *> selected = m_document->selection()->items();
    const bool single = selected.size() == 1;
    // Marks turn to the palette's Mid colour while the overlay lacks focus; focusInEvent and
    // focusOutEvent repaint for the switch.
    const QColor ink = hasFocus() ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid);
    for (QObject *item : selected) {
        auto *control = qobject_cast<QWidget *>(item);
        // The form itself gets no frame and no handles.
        if (!control || !control->isVisible() || control == formWidget())
            continue;
        const QRect frame = rectOf(control);
        QPen pen(ink, 1, single ? Qt::SolidLine : Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(outlineOf(frame).adjusted(0, 0, 0, 0));
        for (const grabhandles::Handle &handle : grabhandles::handles(frame)) {
            // Several selected: only the corners, and hollow, as they size nothing.
            const bool corner = (handle.edges & (grabhandles::LeftEdge | grabhandles::RightEdge))
                && (handle.edges & (grabhandles::TopEdge | grabhandles::BottomEdge));
            // A corner handle touches both a horizontal and a vertical edge. With several
            // selected, the side handles are skipped.
            if (!single && !corner)
                continue;
            // With one selected, handles are white-edged squares filled with ink; with several,
            // they are hollow ink squares.
            painter.setPen(single ? QPen(Qt::white) : QPen(ink));
            painter.setBrush(single ? QBrush(ink) : QBrush(Qt::NoBrush));
            painter.drawRect(handle.square.adjusted(0, 0, -1, -1));
        }
    }
    // The band shows only during a rubber-band drag; the release clears m_band and repaints where
    // it was.
    if (m_gesture == Gesture::RubberBand && !m_band.isEmpty()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_band.adjusted(0, 0, -1, -1));
    }
}

QWidget *SelectionOverlay::bandContainer(QObject *pressed) const
{
    QWidget *form = formWidget();
    // A press on nothing, or on the form, makes the band choose among the central widget's
    // children.
    if (!pressed || pressed == form)
        return static_cast<QMainWindow *>(form)->centralWidget();
    auto *control = qobject_cast<QWidget *>(pressed);
    if (!control)
        return static_cast<QMainWindow *>(form)->centralWidget();
    // Pressed on a control that holds others (the board): the band selects among them;
    // else among the pressed control's neighbours.
    for (QObject *child : control->children()) {
        if (formedits::isLayoutComponent(child))
            return control;
    }
    return control->parentWidget();
}

void SelectionOverlay::mousePressEvent(QMouseEvent *event)
{
    // Focus is taken on any press, even without a document, so the keys then act on this form.
    setFocus(Qt::MouseFocusReason);
    if (!m_document || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPoint at = event->position().toPoint();
    m_pressAt = at;
    m_pressModifiers = event->modifiers();
    m_pressed = componentAt(at);
    m_copying = false;
    // Remembers where the press fell inside the band container, in logical coordinates, for
    // placeFor. At zoom 2.0, a press 40 shown pixels right of the container's shown left edge is
    // 20 logical.
    if (auto *pressedControl = qobject_cast<QWidget *>(m_pressed.data())) {
        QWidget *parent = pressedControl == formWidget() ? static_cast<QMainWindow *>(formWidget())->centralWidget()
                                                         : bandContainer(pressedControl);
        m_lastPressedParent = parent;
        m_lastPressedAt = logical(at - rectOf(parent).topLeft());
    }

    // A handle of the one selected control sizes it.
    const QList<QWidget *> movable = movableSelection();
    // Handles act only when exactly one item is selected and it is movable; with several, they are
    // drawn but size nothing.
    if (movable.size() == 1 && m_document->selection()->items().size() == 1) {
        // handleAt compares the shown point with the shown frame, so no conversion to logical is
        // needed here.
        const grabhandles::Edges edges = grabhandles::handleAt(rectOf(movable.first()), at);
        if (edges != grabhandles::NoEdge) {
            m_edges = edges;
            m_gesture = Gesture::Resize;
            // The starting geometry is recorded before any drag, and each resize target is
            // computed from it rather than from the last step.
            startMove();
            return;
        }
    }
    // Ctrl or Shift means adding to the selection. A press on empty space without either clears
    // the selection.
    const bool adding = m_pressModifiers & (Qt::ControlModifier | Qt::ShiftModifier);
    if (!m_pressed) {
        if (!adding)
            m_document->selection()->clear();
        m_gesture = Gesture::None;
        return;
    }
    // Ctrl and a drag from a selected control copies the selection to where it is dropped.
    m_copying = (m_pressModifiers & Qt::ControlModifier) && m_pressed != formWidget() && m_document->selection()->contains(m_pressed);
    if ((adding && !m_copying) || m_pressed == formWidget()) {
        // A click toggles (or selects the form); a drag draws the band.
        m_bandContainer = bandContainer(m_pressed);
        m_gesture = Gesture::Pending;
        return;
    }
    if (m_copying) {
        m_gesture = Gesture::Pending;
        return;
    }
    // A plain press on an unselected control selects it alone at once, so a drag from it moves
    // just that control. A press on a selected one keeps the whole selection for the move.
    if (!m_document->selection()->contains(m_pressed))
        m_document->selection()->set({m_pressed.data()});
    m_gesture = Gesture::Pending;
}

void SelectionOverlay::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_document || !(event->buttons() & Qt::LeftButton) || m_gesture == Gesture::None) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    const QPoint at = event->position().toPoint();
    const bool adding = m_pressModifiers & (Qt::ControlModifier | Qt::ShiftModifier);
    if (m_gesture == Gesture::Pending) {
        // Within the platform's drag distance the press is still a click, so a slightly shaky
        // click moves nothing.
        if ((at - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return;
        // The same test as at the press. An adding press without copying, or one on the form,
        // draws a band; anything else moves the selection, or drags it for a copy when m_copying
        // is set.
        if ((adding && !m_copying) || m_pressed == formWidget()) {
            m_gesture = Gesture::RubberBand;
        } else {
            m_gesture = Gesture::Move;
            startMove();
        }
    }
    switch (m_gesture) {
    case Gesture::RubberBand: {
        const QRect old = m_band;
        // The band runs from the press to the cursor in shown coordinates. The old and new rects,
        // grown a pixel for the pen, are repainted so the last band is erased.
        m_band = QRect(m_pressAt, at).normalized();
        update(old.adjusted(-1, -1, 1, 1) | m_band.adjusted(-1, -1, 1, 1));
        break;
    }
    case Gesture::Move:
    case Gesture::Resize:
        // The delta is always measured from the press point and applied to the geometry recorded
        // at the start: 30 shown pixels at zoom 1.5 move a control 20.
        moveBy(logicalDelta(at - m_pressAt));
        break;
    default:
        break;
    }
}

void SelectionOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_document || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const bool adding = m_pressModifiers & (Qt::ControlModifier | Qt::ShiftModifier);
    switch (m_gesture) {
    // A click with Ctrl or Shift toggles the control. A plain click, or any click on the form,
    // selects just that item.
    case Gesture::Pending:
        // A click without a drag.
        if (adding && m_pressed != formWidget())
            m_document->selection()->toggle(m_pressed);
        else if (m_pressed)
            m_document->selection()->set({m_pressed.data()});
        break;
    case Gesture::RubberBand: {
        const QRect band = m_band;
        m_band = QRect();
        update(band.adjusted(-1, -1, 1, 1));
        // Both the band and rectOf are in shown coordinates, so they are compared directly.
        selectInBand(band, adding);
        break;
    }
    case Gesture::Move:
        // A move drag gets a fresh, rising gesture number, and so does a resize. A copy drag
        // instead restores the originals and asks for copies.
        if (m_copying)
            finishCopy();
        else
            finishMove(m_nextGesture++, tr("Move"));
        break;
    case Gesture::Resize:
        finishMove(m_nextGesture++, tr("Size"));
        break;
    default:
        break;
    }
    // Every left-button release ends the gesture, whatever it was.
    m_gesture = Gesture::None;
}

void SelectionOverlay::selectInBand(const QRect &band, bool adding)
{
    // Adding keeps the current selection and appends to it, so a band never removes anything.
    QList<QObject *> chosen = adding ? m_document->selection()->items() : QList<QObject *>();
    if (m_bandContainer) {
        for (QObject *child : m_bandContainer->children()) {
            auto *control = qobject_cast<QWidget *>(child);
            // Only visible layout components among the container's direct children are chosen, in
            // child order and without duplicates.
            if (control && control->isVisible() && formedits::isLayoutComponent(control)
                && rectOf(control).intersects(band) && !chosen.contains(control))
                chosen.append(control);
        }
    }
    m_document->selection()->set(chosen);
}

void SelectionOverlay::startMove()
{
    m_moving.clear();
    // Before and after both start as the current geometry; moveBy and keyStep then update after.
    for (QWidget *control : movableSelection())
        m_moving.append({control, control->geometry(), control->geometry()});
}

void SelectionOverlay::moveBy(const QPoint &delta)
{
    for (BoundsChange &change : m_moving) {
        if (!change.control)
            continue;
        // Targets come from the starting geometry plus the total delta, so repeated moves do not
        // add up rounding.
        const QRect target = m_gesture == Gesture::Resize ? grabhandles::resized(change.before, m_edges, delta)
                                                          : change.before.translated(delta);
        // after is read back from the control, so it holds the geometry the control actually took.
        formedits::setBounds(change.control, target);
        change.after = change.control->geometry();
    }
    repaintSelection();
}

void SelectionOverlay::finishMove(int gesture, const QString &text)
{
    // The list is copied and cleared before the document call, so m_moving is empty whatever moved
    // does.
    const QList<BoundsChange> changes = m_moving;
    m_moving.clear();
    if (m_document)
        m_document->moved(changes, gesture, text);
}

void SelectionOverlay::finishCopy()
{
    // The originals go back; the copies come where they were dropped.
    QPoint delta;
    // Every control in a copy drag moved by the same delta, so the delta of any live one serves.
    for (const BoundsChange &change : std::as_const(m_moving)) {
        if (change.control) {
            delta = change.after.topLeft() - change.before.topLeft();
            formedits::setBounds(change.control, change.before);
        }
    }
    m_moving.clear();
    m_copying = false;
    // A copy dropped where it started, with a zero delta, emits nothing.
    if (m_document && !delta.isNull())
        emit copyDropped(delta);
}

void SelectionOverlay::keyStep(const QPoint &step, bool sizing)
{
    // Each press takes the movable selection and its geometry afresh, so before is where the
    // previous press left it.
    startMove();
    if (m_moving.isEmpty())
        return;
    for (BoundsChange &change : m_moving) {
        // Sizing keeps the top-left and never goes below 1×1: a 5×3 control with Ctrl+Shift+Left
        // becomes 1×3, not −5×3.
        const QRect target = sizing ? QRect(change.before.topLeft(), (change.before.size() + QSize(step.x(), step.y())).expandedTo(QSize(1, 1)))
                                    : change.before.translated(step);
        formedits::setBounds(change.control, target);
        change.after = change.control->geometry();
    }
    // The step is then recorded at once as a finished move. m_keyGesture 0 gives the number −2, 1
    // gives −3, and so on, and all presses of one run share their number.
    repaintSelection();
    // Negative gesture numbers for the keys, so that they never merge with a drag.
    finishMove(-2 - m_keyGesture, sizing ? tr("Size") : tr("Move"));
}

bool SelectionOverlay::startsKeyGesture(const QKeyEvent *event)
{
    // A key held down repeats; each repeat continues the step its first press began. Under
    // load the system may report a repeat as a press of its own (its release came first), so a
    // press of the same key soon after the last one continues the step too.
    const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    // The window is three repeat intervals and at least 150 ms. At 30 repeats a second, 3000/30 =
    // 100, so 150 is used; at 10 a second, it is 300.
    const qint64 window = qMax<qint64>(150, rate > 0 ? 3000 / rate : 150);
    // A negative time difference counts as a new step, as does another key or other modifiers.
    const bool continues = event->isAutoRepeat()
        || (event->key() == m_lastKey && event->modifiers() == m_lastModifiers
            && qint64(event->timestamp()) - qint64(m_lastKeyTime) >= 0 && qint64(event->timestamp()) - qint64(m_lastKeyTime) < window);
    // Recorded on every press, continuing or not, so a long run stays one step as long as each gap
    // stays within the window.
    m_lastKey = event->key();
    m_lastModifiers = event->modifiers();
    m_lastKeyTime = event->timestamp();
    return !continues;
}

void SelectionOverlay::keyPressEvent(QKeyEvent *event)
{
    if (!m_document) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Shift makes the step 10 pixels and Ctrl turns moving into sizing; both together size by 10.
    const int distance = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    const bool sizing = event->modifiers() & Qt::ControlModifier;
    const auto arrow = [&](const QPoint &step) {
        // m_keyGesture rises only when a new run begins, so the presses of one held key share a
        // gesture number.
        if (startsKeyGesture(event))
            ++m_keyGesture;
        keyStep(step * distance, sizing);
    };
    switch (event->key()) {
    case Qt::Key_Left: arrow(QPoint(-1, 0)); break;
    case Qt::Key_Right: arrow(QPoint(1, 0)); break;
    case Qt::Key_Up: arrow(QPoint(0, -1)); break;
    case Qt::Key_Down: arrow(QPoint(0, 1)); break;
    case Qt::Key_Delete:
        m_document->remove(m_document->selection()->items());
        break;
    case Qt::Key_Escape: {
        // Escape moves the selection up to the primary item's layout parent. When there is none,
        // the selection stays as it is.
        QObject *primary = m_document->selection()->primary();
        QObject *parent = formedits::layoutParent(primary, m_document->form());
        if (parent)
            m_document->selection()->set({parent});
        break;
    }
    default:
        // Other keys go to QWidget's handler, which leaves them ignored, so they pass on to the
        // parent.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SelectionOverlay::keyReleaseEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Whether the next press is a new step is decided when it comes (startsKeyGesture).
        event->accept();
        return;
    default:
        // Other releases take the default path and are left ignored.
        QWidget::keyReleaseEvent(event);
    }
}

void SelectionOverlay::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QWidget::wheelEvent(event);
        return;
    }
    // Ctrl and the wheel zoom, a step a notch, as the card programs do.
    m_wheelRest += event->angleDelta().y();
    // Angle deltas collect across events, and one zoom step is emitted for each 120 units. Smaller
    // high-resolution deltas add up, so three of 40 make one step, and the remainder waits for the
    // next event.
    while (m_wheelRest >= 120) {
        m_wheelRest -= 120;
        emit zoomWanted(BoardZoom::stepUp(m_zoom));
    }
    while (m_wheelRest <= -120) {
        m_wheelRest += 120;
        emit zoomWanted(BoardZoom::stepDown(m_zoom));
    }
    event->accept();
}

void SelectionOverlay::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags carrying the palette's MIME type are taken. Entering accepts anywhere, and
    // dragMoveEvent then refuses where componentAt finds nothing, outside the form.
    if (m_document && event->mimeData()->hasFormat(ComponentPalette::MimeType))
        event->acceptProposedAction();
}

void SelectionOverlay::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_document && event->mimeData()->hasFormat(ComponentPalette::MimeType) && componentAt(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SelectionOverlay::dropEvent(QDropEvent *event)
{
    if (!m_document || !event->mimeData()->hasFormat(ComponentPalette::MimeType))
        return;
    event->acceptProposedAction();
    setFocus(Qt::OtherFocusReason);
    // The drop point is passed unconverted, in the overlay's shown coordinates, together with the
    // palette's raw data.
    emit paletteDropped(event->mimeData()->data(ComponentPalette::MimeType), event->position().toPoint());
}

void SelectionOverlay::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_document)
        return;
    // A right click selects the component under it unless it is already selected, so a
    // multi-selection is kept for the menu. It also records the click place for placeFor, as a
    // press does.
    QObject *component = componentAt(event->pos());
    if (component) {
        if (!m_document->selection()->contains(component))
            m_document->selection()->set({component});
        if (auto *control = qobject_cast<QWidget *>(component)) {
            QWidget *parent = control == formWidget() ? static_cast<QMainWindow *>(formWidget())->centralWidget()
                                                      : bandContainer(control);
            m_lastPressedParent = parent;
            m_lastPressedAt = logical(event->pos() - rectOf(parent).topLeft());
        }
    }
    event->accept();
    // Emitted over empty space too, with a null component.
    emit contextMenuWanted(component, event->globalPos());
}

void SelectionOverlay::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Repainted so the marks switch to the Highlight colour.
    update();
}

void SelectionOverlay::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // Repainted so the marks switch to the Mid colour.
    update();
}
