#include "windowclasskeeper.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && QT_CONFIG(xcb)
#include <dlfcn.h>
#define SETTINGS_WINDOW_CLASS_X11 1
#endif

namespace {

#ifdef SETTINGS_WINDOW_CLASS_X11
// The one call of the X connection library this needs, taken from the library Qt's own X11
// support has loaded: the program does not link it itself.
struct VoidCookie
{
    unsigned int sequence;
};
using ChangeProperty = VoidCookie (*)(xcb_connection_t *, quint8 mode, quint32 window, quint32 property, quint32 type,
                                      quint8 format, quint32 length, const void *data);
constexpr quint8 PropertyReplace = 0;
constexpr quint32 AtomString = 31;
constexpr quint32 AtomWmClass = 67;

ChangeProperty changeProperty()
{
    static const ChangeProperty function = [] {
        // Only when already loaded, by Qt's X11 support; never a second copy.
        void *library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<ChangeProperty>(dlsym(library, "xcb_change_property")) : nullptr;
    }();
    return function;
}
#endif

// The instance half of WM_CLASS as Qt sets it: RESOURCE_NAME, else the program file's name.
QByteArray instanceName()
{
    QByteArray name = qgetenv("RESOURCE_NAME");
    if (name.isEmpty()) {
        const QStringList arguments = QCoreApplication::arguments();
        if (!arguments.isEmpty())
            name = QFileInfo(arguments.constFirst()).fileName().toLocal8Bit();
    }
    return name;
}

} // namespace

WindowClassKeeper::WindowClassKeeper(const QString &windowClass)
    : QObject(QCoreApplication::instance())
    , m_property(instanceName() + '\0' + windowClass.toLocal8Bit() + '\0')
{
}

void WindowClassKeeper::keep(const QString &windowClass)
{
#ifdef SETTINGS_WINDOW_CLASS_X11
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application || windowClass.isEmpty() || !application->nativeInterface<QNativeInterface::QX11Application>()
        || !changeProperty())
        return;
    application->installEventFilter(new WindowClassKeeper(windowClass));
#else
    Q_UNUSED(windowClass);
#endif
}

bool WindowClassKeeper::eventFilter(QObject *watched, QEvent *event)
{
#ifdef SETTINGS_WINDOW_CLASS_X11
    if (event->type() == QEvent::PlatformSurface
        && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated) {
        const auto *window = qobject_cast<QWindow *>(watched);
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (window && x11 && x11->connection()) {
            changeProperty()(x11->connection(), PropertyReplace, quint32(window->winId()), AtomWmClass, AtomString, 8,
                             quint32(m_property.size()), m_property.constData());
        }
    }
#else
    Q_UNUSED(event);
#endif
    return QObject::eventFilter(watched, event);
}
