/*
 * Keeps chosen form controls displayed on the design desk without changing their own visibility
 * setting, using two watch lists and an event filter. watchFirstPaints records every control on
 * the form whose setting is visible; after its first paint, a zero-delay timer shows it again if
 * it hid itself and then drops it. setShownForEditing shows a control the layout keeps hidden, and
 * the filter shows it again whenever it hides outside a WritingLayout. WritingLayout sets
 * m_writing and hides those controls for its lifetime, so the written layout has them hidden and
 * the filter leaves those hides alone.
 */
#include "designviewstate.h"

#include "designer/formedits.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

DesignViewState::DesignViewState(QObject *parent)
    : QObject(parent)
{
}

void DesignViewState::watchFirstPaints(QObject *form)
{
    // The form itself is skipped, so only controls on it are watched.
    for (QObject *component : formedits::layoutComponents(form)) {
        auto *control = qobject_cast<QWidget *>(component);
        if (control && control != form && formedits::visibleSetting(control)) {
            m_keptVisible.append(control);
            control->installEventFilter(this);
        }
    }
}

void DesignViewState::keepVisibleAfterFirstPaint(QWidget *control)
{
    // removeAll returns 0 once the control has left the list, after an earlier paint or
    // forgetKeptVisible, so paints queued before that do nothing.
    if (!m_keptVisible.removeAll(control))
        return;
    // The filter stays while the control is also shown for editing, because that list still needs
    // its Hide events.
    if (!isShownForEditing(control))
        control->removeEventFilter(this);
    // Shown only if it really hid itself; a control still set visible is not touched.
    if (!formedits::visibleSetting(control))
        control->show();
}

bool DesignViewState::isShownForEditing(const QObject *control) const
{
    if (!control)
        return false;
    // Entries are QPointers, so a deleted control's entry is null and never matches.
    for (const QPointer<QWidget> &shown : m_shown) {
        if (shown == control)
            return true;
    }
    return false;
}

void DesignViewState::setShownForEditing(QWidget *control, bool shown)
{
    // Nothing happens, and changed is not emitted, when the control is already in the asked state.
    if (!control || shown == isShownForEditing(control))
        return;
    if (shown) {
        // Only what the layout keeps hidden.
        if (formedits::visibleSetting(control))
            return;
        m_shown.append(control);
        control->installEventFilter(this);
        control->show();
    } else {
        forgetShown(control);
    }
    emit changed();
}

void DesignViewState::forgetShown(const QObject *component)
{
    // Walks backwards so removeAt does not shift entries not yet visited; entries whose control
    // was deleted (null) are removed too.
    for (qsizetype i = m_shown.size(); i-- > 0;) {
        QWidget *control = m_shown.at(i);
        if (control && control != component)
            continue;
        m_shown.removeAt(i);
        if (control) {
            control->removeEventFilter(this);
            control->hide();
        }
    }
}

void DesignViewState::forgetKeptVisible(const QObject *component)
{
    // The filter is kept when the control is still shown for editing.
    if (m_keptVisible.removeAll(const_cast<QObject *>(component)) && !isShownForEditing(component))
        const_cast<QObject *>(component)->removeEventFilter(this);
}

DesignViewState::WritingLayout::WritingLayout(const DesignViewState &state)
    : m_state(state)
{
    // Set before the hides below so the Hide filter does not queue a re-show for them; m_writing
    // is mutable because the state is held const.
    m_state.m_writing = true;
    for (const QPointer<QWidget> &control : m_state.m_shown) {
        // Only controls showing within their parent are hidden and recorded, so the destructor
        // restores exactly these.
        if (control && control->isVisibleTo(control->parentWidget())) {
            control->hide();
            m_hidden.append(control);
        }
    }
}

DesignViewState::WritingLayout::~WritingLayout()
{
    // Controls deleted meanwhile are skipped through their null QPointer.
    for (const QPointer<QWidget> &control : std::as_const(m_hidden)) {
        if (control)
            control->show();
    }
    m_state.m_writing = false;
}

bool DesignViewState::eventFilter(QObject *watched, QEvent *event)
{
    // The re-show is queued until after this paint, so a hide done during the paint has already
    // happened when it runs.
    if (event->type() == QEvent::Paint && m_keptVisible.contains(watched)) {
        QPointer<QWidget> control = static_cast<QWidget *>(watched);
        QTimer::singleShot(0, this, [this, control] {
            if (control)
                keepVisibleAfterFirstPaint(control);
        });
    }
    // A control shown for editing that hides itself, as an info panel does at its first paint
    // while designed, is shown again once the paint is over; by then it has done hiding.
    if (event->type() == QEvent::Hide && !m_writing && isShownForEditing(watched)) {
        QPointer<QWidget> control = static_cast<QWidget *>(watched);
        QTimer::singleShot(0, this, [this, control] {
            if (control && isShownForEditing(control))
                control->show();
        });
    }
    // The base result is returned, so no event is ever stopped here.
    return QObject::eventFilter(watched, event);
}
