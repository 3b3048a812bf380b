#include "kitform.h"

#include "toolkit/application.h"
#include "toolkit/classicfont.h"
#include "toolkit/kitformaccessible.h"
#include "toolkit/platformseams.h"
#include "toolkit/windowframe.h"

#include <QBackingStore>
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
    m_sizeAsked = newSize;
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
    // The first place is given before the window is mapped; what only the window system can
    // tell (its frame, the place it chose) is put right once it has told it.
    if (visible && !m_placed) {
        m_placed = true;
        placeAtFirstShowing();
    } else if (visible && isHidden() && m_leftAt) {
        // A window whose place the program never asked for is placed by the window system at
        // each showing. Asking for the client area's last place, which the window manager
        // keeps and frames around, brings it back exactly where the user left it.
        if (QWindow *handle = windowHandle())
            handle->setPosition(*m_leftAt);
    } else if (!visible && isVisible()) {
        m_leftAt = geometry().topLeft();
        m_placementPending = false;
    }
    const bool hiding = !visible && isVisible();
    QWidget::setVisible(visible);
    // Where the window system frames a window as it shows it, the placement is final at once.
    if (visible)
        finishFirstPlacement();
    // The buffer the window was last drawn into (four bytes a pixel, kept by Qt until the
    // window goes) is given back. Qt brings it to the window's size and repaints the whole
    // window at the next showing, as it does after any resize.
    if (hiding) {
        if (QBackingStore *store = backingStore(); store && store->size() != QSize(1, 1))
            store->resize(QSize(1, 1));
    }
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
    if (!m_placementPending || !isVisible() || !windowHandle() || !windowHandle()->isExposed())
        return;
    // Exposed, the window has been framed and placed: the window manager tells both before it
    // maps the window.
    const QMargins frame = frameMarginsOf(this);
    if (frame.isNull() || (m_sizeAsked && size() != *m_sizeAsked))
        return;
    m_placementPending = false;
    knownFormFrame() = frame;
    const QWidget *main = Application::mainForm();
    if (!main || main == this)
        return;
    const QRect outer = frameGeometry();
    std::optional<QPoint> place;
    if (m_position == poMainFormCenter) {
        const QPoint centred = centredOn(main->frameGeometry(), outer.size());
        if (centred != outer.topLeft())
            place = centred;
    } else if (const QRect keepFree = mainFormTop(); outer.intersects(keepFree)) {
        // Straight down, on the screen however briefly the program may have known the place.
        const int left = qBound(0, outer.left(), qMax(0, screenSize().width() - outer.width()));
        place = QPoint(left, keepFree.bottom() + 1);
    }
    // Asked for as the client area's place, as every later showing asks: the window manager
    // keeps the client area there and frames around it.
    if (place && windowHandle())
        windowHandle()->setPosition(*place + QPoint(frame.left(), frame.top()));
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
    case QEvent::Paint:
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
