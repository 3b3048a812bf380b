#include "layoutmainwindow.h"

#include "toolkit/application.h"
#include "toolkit/classicfont.h"
#include "toolkit/layout/classregistry.h"
#include "toolkit/componentstate.h"
#include "toolkit/mainmenu.h"
#include "toolkit/platformseams.h"
#include "toolkit/windowframe.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMenuBar>
#include <QScreen>

namespace tk {

namespace {
bool isLayoutComponent(const QObject *object)
{
    return ClassRegistry::isRegistered(QString::fromLatin1(object->metaObject()->className()));
}
} // namespace

LayoutMainWindow::LayoutMainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    auto *clientArea = new QWidget(this);
    clientArea->setObjectName(QStringLiteral("ClientArea"));
    clientArea->setAutoFillBackground(true);
    setCentralWidget(clientArea);
    // The classic default until the layout says otherwise.
    setFont(classicDefaultFont());
    m_fontName = QStringLiteral("MS Sans Serif");
}

void LayoutMainWindow::setOuterWidth(int value)
{
    // Before the window exists the frame is the window itself.
    resize(value - (frameGeometry().width() - width()), height());
}

void LayoutMainWindow::setOuterHeight(int value)
{
    resize(width(), value - (frameGeometry().height() - height()));
}

QColor LayoutMainWindow::color() const
{
    return centralWidget()->palette().color(QPalette::Window);
}

void LayoutMainWindow::setColor(const QColor &color)
{
    QPalette palette = centralWidget()->palette();
    palette.setColor(QPalette::Window, color);
    centralWidget()->setPalette(palette);
}

void LayoutMainWindow::setFontName(const QString &name)
{
    m_fontName = name;
    QFont f = font();
    f.setFamily(installedFace(name));
    setFont(f);
}

void LayoutMainWindow::setFontHeight(int height)
{
    m_fontHeight = height;
    if (height == 0)
        return;
    QFont f = font();
    f.setPixelSize(qAbs(height));
    setFont(f);
}

void LayoutMainWindow::setAlign(TAlign align)
{
    if (align == m_align)
        return;
    m_align = align;
    fillWorkAreaWhenAligned();
}

void LayoutMainWindow::fillWorkAreaWhenAligned()
{
    // A form being designed keeps the bounds its layout gives it.
    if (m_align != alClient || !isVisible() || isDesigning(this)
        || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QScreen *workScreen = screen();
    if (!workScreen)
        return;
    // The frame, not the client area, fills the work area.
    const QRect target = workScreen->availableGeometry().marginsRemoved(frameMarginsOf(this));
    if (target != geometry())
        setGeometry(target);
}

void LayoutMainWindow::setMainMenu(TMainMenu *menu)
{
    if (menu == m_menu)
        return;
    m_menu = menu;
    if (menu)
        setMenuBar(menu);
}

void LayoutMainWindow::showAsDesigned()
{
    if (m_position == poScreenCenter) {
        const QSize screen = screenSize();
        move((screen.width() - outerWidth()) / 2, (screen.height() - outerHeight()) / 2);
    }
    switch (m_windowState) {
    case wsMaximized: showMaximized(); break;
    case wsMinimized: showMinimized(); break;
    default: show(); break;
    }
}

QObject *LayoutMainWindow::layoutChildParent(const QMetaObject &childClass) const
{
    if (childClass.inherits(&QWidget::staticMetaObject) && !childClass.inherits(&QMenuBar::staticMetaObject))
        return centralWidget();
    return const_cast<LayoutMainWindow *>(this);
}

void LayoutMainWindow::addLayoutChild(QObject *child)
{
    // Setting the parent a child already has changes nothing.
    if (auto *menu = qobject_cast<QMenuBar *>(child))
        menu->setParent(this);
    else if (auto *control = qobject_cast<QWidget *>(child))
        control->setParent(centralWidget());
    else
        child->setParent(this);
}

QList<QObject *> LayoutMainWindow::layoutChildren() const
{
    QList<QObject *> result;
    const auto controls = centralWidget()->children();
    for (QObject *control : controls) {
        if (isLayoutComponent(control))
            result.append(control);
    }
    const auto own = children();
    for (QObject *component : own) {
        if (component != centralWidget() && isLayoutComponent(component) && !qobject_cast<QAction *>(component))
            result.append(component);
    }
    return result;
}

bool LayoutMainWindow::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate && m_onActivate) {
        // The handler may unassign itself: call a copy. It runs after the window's own
        // handling, so an error it raises leaves that done.
        const NotifyEvent handler = m_onActivate;
        handler(this);
    }
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowStateChange:
    case QEvent::Move:
    case QEvent::Resize:
        // An aligned window goes back to the work area whenever it is shown, restored, moved
        // or resized; the window manager restores the old size only after the state change.
        fillWorkAreaWhenAligned();
        break;
    default:
        break;
    }
    return handled;
}

} // namespace tk

namespace tk {

void LayoutMainWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // Closing the application's main window ends the program, whatever tool windows are open.
    if (event->isAccepted() && Application::mainForm() == this)
        QCoreApplication::quit();
}

} // namespace tk
