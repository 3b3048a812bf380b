#include "popupform.h"

#include "boardhighlight.h"
#include "platformseams.h"

#include <QCloseEvent>

TPopupForm::TPopupForm(TBoardHighlight *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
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

void TPopupForm::setOuterSize(int width, int height)
{
    const QSize frame = frameGeometry().size() - size();
    resize(width - frame.width(), height - frame.height());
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
