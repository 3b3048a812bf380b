#include "kitform.h"

#include "toolkit/application.h"
#include "toolkit/classicfont.h"
#include "toolkit/windowframe.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QPushButton>

namespace tk {

KitForm::KitForm(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(classicDefaultFont());
    resize(320, 240);
}

void KitForm::setStayOnTop(bool onTop)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

void KitForm::setClientSize(const QSize &newSize)
{
    const QSize oldSize = size();
    if (newSize == oldSize)
        return;
    resize(newSize);
    if (isHidden()) {
        QResizeEvent event(newSize, oldSize);
        QCoreApplication::sendEvent(this, &event);
    }
}

void KitForm::fitToControlsOnce()
{
    QRect bounds;
    const auto children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget *child : children) {
        if (!child->isWindow() && !child->isHidden())
            bounds |= child->geometry();
    }
    if (!bounds.isValid())
        return;
    const QPoint shift = -bounds.topLeft();
    for (QWidget *child : children) {
        if (!child->isWindow() && !child->isHidden())
            child->move(child->pos() + shift);
    }
    setClientSize(bounds.size());
}

void KitForm::showNonModal()
{
    show();
    raise();
    activateWindow();
}

void KitForm::keyPressEvent(QKeyEvent *event)
{
    QPushButton *target = nullptr;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        target = qobject_cast<QPushButton *>(focusWidget());
        if (!target)
            target = m_defaultButton;
        break;
    case Qt::Key_Escape:
        target = m_cancelButton;
        break;
    default:
        break;
    }
    if (target && target->isVisible() && target->isEnabled()) {
        target->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void KitForm::setVisible(bool visible)
{
    // Placed before the window is mapped: moving it while it is being shown leaves it unpainted.
    if (visible && !m_placed) {
        m_placed = true;
        placeAtFirstShowing();
    } else if (visible && isHidden() && m_leftAt) {
        // The window system puts a window shown again by its client area where its frame was;
        // it comes back exactly where the user left it.
        move(*m_leftAt);
    } else if (!visible && isVisible()) {
        m_leftAt = frameGeometry().topLeft();
    }
    QWidget::setVisible(visible);
}

void KitForm::placeAtFirstShowing()
{
    if (m_position != poMainFormCenter)
        return;
    const QWidget *main = Application::mainForm();
    if (!main || main == this)
        return;
    // Before the first showing the window system has not told this window's frame yet; the
    // main window's is the closest estimate.
    const QMargins frame = frameMarginsOf(main);
    const QSize outer = size().grownBy(frame);
    move(centredOn(main->frameGeometry(), outer));
}

QPoint centredOn(const QRect &mainFrame, const QSize &outerSize)
{
    const int left = mainFrame.left() + (mainFrame.width() - outerSize.width()) / 2;
    const int top = mainFrame.top() + (mainFrame.height() - outerSize.height()) / 2;
    return QPoint(qMax(0, left), qMax(0, top));
}

} // namespace tk
