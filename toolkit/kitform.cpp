#include "kitform.h"

#include "application.h"
#include "classicfont.h"
#include "kitformaccessible.h"
#include "windowframe.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWindow>
#include <QResizeEvent>
#include <QPushButton>

namespace tk {

KitForm::KitForm(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(classicDefaultFont());
    KitFormAccessible::install();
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
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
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
        // A window the program never placed itself is placed by the window system at each
        // showing, and one it did is placed by where Qt last knew its client area. Asking for
        // the frame's corner brings it back exactly where the user left it either way.
        if (QWindow *handle = windowHandle())
            handle->setFramePosition(*m_leftAt);
        else
            move(*m_leftAt);
    } else if (!visible && isVisible()) {
        m_leftAt = frameGeometry().topLeft();
        m_placementPending = false;
    }
    QWidget::setVisible(visible);
    // Where the window system frames a window as it shows it, the placement is final at once.
    if (visible)
        finishFirstPlacement();
}

namespace {

// What the window manager's frame adds around a form of this kind, once one has been on screen.
std::optional<QMargins> &knownFormFrame()
{
    static std::optional<QMargins> frame;
    return frame;
}

} // namespace

void KitForm::placeAtFirstShowing()
{
    m_placementPending = m_position == poMainFormCenter || m_position == poDefault;
    if (m_position != poMainFormCenter)
        return;
    const QWidget *main = Application::mainForm();
    if (!main || main == this)
        return;
    // Before the first showing the window system has not told this window's frame yet: that of
    // a form shown before, else the main window's, is the closest estimate. The estimate is
    // put right once the frame is known.
    const QMargins frame = knownFormFrame() ? *knownFormFrame() : frameMarginsOf(main);
    move(centredOn(main->frameGeometry(), size().grownBy(frame)));
}

void KitForm::finishFirstPlacement()
{
    if (!m_placementPending || !isVisible())
        return;
    const QMargins frame = frameMarginsOf(this);
    if (frame.isNull())
        return;
    m_placementPending = false;
    knownFormFrame() = frame;
    const QWidget *main = Application::mainForm();
    if (!main || main == this)
        return;
    const QRect outer = frameGeometry();
    if (m_position == poMainFormCenter) {
        const QPoint centred = centredOn(main->frameGeometry(), outer.size());
        if (centred != outer.topLeft())
            move(centred);
        return;
    }
    const QRect keepFree = mainFormTop();
    if (outer.intersects(keepFree))
        move(outer.left(), keepFree.bottom() + 1);
}

QRect KitForm::mainFormTop() const
{
    const QWidget *main = Application::mainForm();
    if (!main || !main->isVisible())
        return QRect();
    const QRect frame = main->frameGeometry();
    // The title bar ends where the client area begins; a menu bar and a title line lie below.
    int bottom = main->geometry().top() - 1;
    if (const auto *window = qobject_cast<const QMainWindow *>(main); window && window->menuWidget()
        && window->menuWidget()->isVisible()) {
        const QWidget *menu = window->menuWidget();
        bottom = qMax(bottom, menu->mapToGlobal(QPoint(0, menu->height() - 1)).y());
    }
    if (m_titleLine && m_titleLine->isVisible() && m_titleLine->window() == main)
        bottom = qMax(bottom, m_titleLine->mapToGlobal(QPoint(0, m_titleLine->height() - 1)).y());
    return QRect(frame.topLeft(), QPoint(frame.right(), bottom));
}

bool KitForm::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        // The window system tells the frame and the place it chose after the showing.
        finishFirstPlacement();
        break;
    default:
        break;
    }
    return handled;
}

QPoint centredOn(const QRect &mainFrame, const QSize &outerSize)
{
    const int left = mainFrame.left() + (mainFrame.width() - outerSize.width()) / 2;
    const int top = mainFrame.top() + (mainFrame.height() - outerSize.height()) / 2;
    return QPoint(qMax(0, left), qMax(0, top));
}

} // namespace tk
