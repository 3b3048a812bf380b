#include "selectionoverlay.h"

#include "designer/designdocument.h"
#include "designer/formedits.h"
#include "designer/formglassaccessible.h"
#include "toolkit/layoutmainwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

namespace {

QRect outlineOf(const QRect &control)
{
    return control.adjusted(-1, -1, 0, 0);
}

} // namespace

SelectionOverlay::SelectionOverlay(QWidget *surface)
    : QWidget(surface)
{
    setObjectName(QStringLiteral("SelectionOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Form"));
    setAccessibleDescription(QStringLiteral("The form being designed. Arrow keys move the selection, Shift+arrow keys by "
                                            "ten pixels, Delete removes it."));
}

void SelectionOverlay::setDocument(DesignDocument *document)
{
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    m_gesture = Gesture::None;
    m_moving.clear();
    if (document) {
        connect(document, &DesignDocument::edited, this, &SelectionOverlay::repaintSelection);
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

QObject *SelectionOverlay::componentAt(const QPoint &point) const
{
    QWidget *form = formWidget();
    if (!form || !form->geometry().contains(point))
        return nullptr;
    QWidget *under = form->childAt(point - form->pos());
    QObject *component = formedits::layoutComponentAt(under, form);
    return component ? component : form;
}

QRect SelectionOverlay::rectOf(const QWidget *control) const
{
    if (!control || !parentWidget() || !parentWidget()->isAncestorOf(control))
        return QRect();
    return QRect(control->mapTo(parentWidget(), QPoint(0, 0)) - pos(), control->size());
}

QPoint SelectionOverlay::placeFor(const QWidget *parent) const
{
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
        if (!control || control == form || qobject_cast<QMenuBar *>(control) || !form->isAncestorOf(control)
            || !control->isVisible())
            continue;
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

void SelectionOverlay::repaintSelection()
{
    // What was drawn last and what is drawn now; the rest of the glass is clear.
    QRect now;
    if (m_document) {
        for (QObject *item : m_document->selection()->items()) {
            if (auto *control = qobject_cast<QWidget *>(item); control && control->isVisible())
                now |= outlineOf(rectOf(control)).adjusted(-grabhandles::Size, -grabhandles::Size, grabhandles::Size,
                                                           grabhandles::Size);
        }
    }
    update(m_painted | now);
    m_painted = now;
}

void SelectionOverlay::paintEvent(QPaintEvent *)
{
    if (!m_document)
        return;
    QPainter painter(this);
    const QList<QObject *> selected = m_document->selection()->items();
    const bool single = selected.size() == 1;
    const QColor ink = hasFocus() ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid);
    for (QObject *item : selected) {
        auto *control = qobject_cast<QWidget *>(item);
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
            if (!single && !corner)
                continue;
            painter.setPen(single ? QPen(Qt::white) : QPen(ink));
            painter.setBrush(single ? QBrush(ink) : QBrush(Qt::NoBrush));
            painter.drawRect(handle.square.adjusted(0, 0, -1, -1));
        }
    }
    if (m_gesture == Gesture::RubberBand && !m_band.isEmpty()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_band.adjusted(0, 0, -1, -1));
    }
}

QWidget *SelectionOverlay::bandContainer(QObject *pressed) const
{
    QWidget *form = formWidget();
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
    if (auto *pressedControl = qobject_cast<QWidget *>(m_pressed.data())) {
        QWidget *parent = pressedControl == formWidget() ? static_cast<QMainWindow *>(formWidget())->centralWidget()
                                                         : bandContainer(pressedControl);
        m_lastPressedParent = parent;
        m_lastPressedAt = QPoint(at - rectOf(parent).topLeft());
    }

    // A handle of the one selected control sizes it.
    const QList<QWidget *> movable = movableSelection();
    if (movable.size() == 1 && m_document->selection()->items().size() == 1) {
        const grabhandles::Edges edges = grabhandles::handleAt(rectOf(movable.first()), at);
        if (edges != grabhandles::NoEdge) {
            m_edges = edges;
            m_gesture = Gesture::Resize;
            startMove();
            return;
        }
    }
    const bool adding = m_pressModifiers & (Qt::ControlModifier | Qt::ShiftModifier);
    if (!m_pressed) {
        if (!adding)
            m_document->selection()->clear();
        m_gesture = Gesture::None;
        return;
    }
    if (adding || m_pressed == formWidget()) {
        // A click toggles (or selects the form); a drag draws the band.
        m_bandContainer = bandContainer(m_pressed);
        m_gesture = Gesture::Pending;
        return;
    }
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
        if ((at - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return;
        if (adding || m_pressed == formWidget()) {
            m_gesture = Gesture::RubberBand;
        } else {
            m_gesture = Gesture::Move;
            startMove();
        }
    }
    switch (m_gesture) {
    case Gesture::RubberBand: {
        const QRect old = m_band;
        m_band = QRect(m_pressAt, at).normalized();
        update(old.adjusted(-1, -1, 1, 1) | m_band.adjusted(-1, -1, 1, 1));
        break;
    }
    case Gesture::Move:
    case Gesture::Resize:
        moveBy(at - m_pressAt);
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
        selectInBand(band, adding);
        break;
    }
    case Gesture::Move:
        finishMove(m_nextGesture++, QStringLiteral("Move"));
        break;
    case Gesture::Resize:
        finishMove(m_nextGesture++, QStringLiteral("Size"));
        break;
    default:
        break;
    }
    m_gesture = Gesture::None;
}

void SelectionOverlay::selectInBand(const QRect &band, bool adding)
{
    QList<QObject *> chosen = adding ? m_document->selection()->items() : QList<QObject *>();
    if (m_bandContainer) {
        for (QObject *child : m_bandContainer->children()) {
            auto *control = qobject_cast<QWidget *>(child);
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
    for (QWidget *control : movableSelection())
        m_moving.append({control, control->geometry(), control->geometry()});
}

void SelectionOverlay::moveBy(const QPoint &delta)
{
    for (BoundsChange &change : m_moving) {
        if (!change.control)
            continue;
        const QRect target = m_gesture == Gesture::Resize ? grabhandles::resized(change.before, m_edges, delta)
                                                          : change.before.translated(delta);
        formedits::setBounds(change.control, target);
        change.after = change.control->geometry();
    }
    repaintSelection();
}

void SelectionOverlay::finishMove(int gesture, const QString &text)
{
    const QList<BoundsChange> changes = m_moving;
    m_moving.clear();
    if (m_document)
        m_document->moved(changes, gesture, text);
}

void SelectionOverlay::keyMove(const QPoint &step)
{
    startMove();
    if (m_moving.isEmpty())
        return;
    for (BoundsChange &change : m_moving) {
        formedits::setBounds(change.control, change.before.translated(step));
        change.after = change.control->geometry();
    }
    repaintSelection();
    // Negative gesture numbers for the keys, so that they never merge with a drag.
    finishMove(-2 - m_keyGesture, QStringLiteral("Move"));
}

void SelectionOverlay::keyPressEvent(QKeyEvent *event)
{
    if (!m_document) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int distance = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left: keyMove(QPoint(-distance, 0)); break;
    case Qt::Key_Right: keyMove(QPoint(distance, 0)); break;
    case Qt::Key_Up: keyMove(QPoint(0, -distance)); break;
    case Qt::Key_Down: keyMove(QPoint(0, distance)); break;
    case Qt::Key_Delete:
        m_document->remove(m_document->selection()->items());
        break;
    case Qt::Key_Escape: {
        QObject *primary = m_document->selection()->primary();
        QObject *parent = formedits::layoutParent(primary, m_document->form());
        if (parent)
            m_document->selection()->set({parent});
        break;
    }
    default:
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
        // The key is let go: its next press is a new step.
        if (!event->isAutoRepeat())
            ++m_keyGesture;
        event->accept();
        return;
    default:
        QWidget::keyReleaseEvent(event);
    }
}

void SelectionOverlay::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_document)
        return;
    QObject *component = componentAt(event->pos());
    if (component) {
        if (!m_document->selection()->contains(component))
            m_document->selection()->set({component});
        if (auto *control = qobject_cast<QWidget *>(component)) {
            QWidget *parent = control == formWidget() ? static_cast<QMainWindow *>(formWidget())->centralWidget()
                                                      : bandContainer(control);
            m_lastPressedParent = parent;
            m_lastPressedAt = event->pos() - rectOf(parent).topLeft();
        }
    }
    event->accept();
    emit contextMenuWanted(component, event->globalPos());
}

void SelectionOverlay::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void SelectionOverlay::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
