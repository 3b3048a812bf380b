#include "popupform.h"

#include "boardhighlight.h"
#include "platformseams.h"
#include "windowframe.h"

#include <QCloseEvent>

TPopupForm::TPopupForm(TBoardHighlight *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint)
{
    // Closing hides the window; it goes with its owner highlight.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

TBoardHighlight *TPopupForm::ownerHighlight() const
{
    return m_owner;
}

void TPopupForm::setOwnerHighlight(TBoardHighlight *highlight)
{
    m_owner = highlight;
}

QMargins TPopupForm::frameMargins() const
{
    if (m_shownOnce)
        return tk::frameMarginsOf(this);
    // The window system tells a frame only once the window is on screen; until then the main
    // window's frame is the best guess of what the frame will add.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    return owner && owner->isVisible() ? tk::frameMarginsOf(owner) : QMargins();
}

QRect TPopupForm::outerRect() const
{
    if (m_shownOnce)
        return frameGeometry();
    // Before the first showing the position given is where the frame's corner will be.
    const QMargins frame = frameMargins();
    return QRect(geometry().topLeft(), size().grownBy(frame));
}

void TPopupForm::setOuterSize(int width, int height)
{
    const QMargins frame = frameMargins();
    resize(width - frame.left() - frame.right(), height - frame.top() - frame.bottom());
}

void TPopupForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_shownOnce = true;
}

void TPopupForm::showAndActivate()
{
    show();
    raise();
    activateWindow();
}

void TPopupForm::activationChanged(bool active)
{
    if (TBoardHighlight *owner = m_owner)
        owner->setActive(active);
    const tk::NotifyEvent &handler = active ? onActivate : onDeactivate;
    if (handler)
        handler(this);
}

void TPopupForm::pointerLeft()
{
    // Leaving one of the popup's own controls also ends here; only a pointer outside the whole
    // window counts.
    if (m_autoClose && !outerRect().contains(tk::cursorPosition()))
        close();
}

bool TPopupForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        activationChanged(true);
        break;
    case QEvent::WindowDeactivate:
        activationChanged(false);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TPopupForm::closeEvent(QCloseEvent *event)
{
    if (onClose)
        onClose(this);
    event->accept();
}

void TPopupForm::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    pointerLeft();
}
