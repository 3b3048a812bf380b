#pragma once

#include <QByteArray>
#include <QObject>

// Gives every window the program makes the X11 class it asks for. Qt names the class after the
// application name, which is the program's plain name ("Settings"), the one its user, its boxes
// and a screen reader know; a task bar ties a window to its launcher by the class, which is
// the desktop entry's name (com.varnel.Settings). Each window gets that class as it is created,
// before it is shown. Off X11 (Wayland takes the desktop file name as the app id) it does
// nothing.
class WindowClassKeeper : public QObject
{
    Q_OBJECT
public:
    // Watches the application's windows from now on; the application object must exist. Owned
    // by the application object.
    static void keep(const QString &windowClass);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowClassKeeper(const QString &windowClass);

    // WM_CLASS: the instance name as Qt gives it, then the class, each ended by a NUL.
    QByteArray m_property;
};
