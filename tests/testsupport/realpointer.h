#pragma once

#include "tests/testsupport/patience.h"

#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// The X server's own pointer and keyboard, driven by xdotool, for tests in real windows. Each
// helper keeps the event loop running while xdotool works, so the program hears the pointer's
// way while it happens, and says whether it did what was asked; tests check that with QVERIFY.

// Runs xdotool with these arguments; true when it ran and ended with status 0 within patience
// milliseconds.
bool runXdotool(const QStringList &arguments, int patience = Patience);

// Moves the real pointer to global in steps of at most step pixels, as a hand does: it crosses
// every window, title bar and border on its way and rests on each for a moment.
bool movePointer(const QPoint &global, int step = 3);
// The pointer flicked to global in one move, as a quick hand does.
bool jumpPointer(const QPoint &global);
// Waits until the program has heard the pointer arrive at global, which is over one of its own
// windows: everything the pointer's way told it before (enter, leave) has been handled then.
bool programHeardPointerAt(const QPoint &global);
// The pointer glides to global and clicks there.
bool clickAt(const QPoint &global);

// Types the keys (xdotool's names: "alt+h", "Escape") to the window that has the focus.
bool pressKeys(const QStringList &keys);
// Asks the window manager to activate the window and waits until the program has it as the
// active window.
bool activateWindow(QWidget *window);
// Types the menu bar's accelerator (such as "alt+h") and waits until a menu is open, so that
// the next key goes to that menu and not to the window beneath it.
bool openMenu(const QString &accelerator);

QPoint centreOf(const QWidget *widget);

// Saves what the screen shows as name.png into the folder named by REALWINDOW_SNAPSHOTS, once
// the windows have painted; nothing without it. REALWINDOW_GRABBER may name a program that saves
// the screen to the file it is given, for displays where grabbing from inside the program misses
// windows.
void saveSnapshot(const QString &name);

// Drags the window by its title bar with the real pointer, by delta, and waits until the program
// knows the window's new place.
bool dragWindowBy(QWidget *window, const QPoint &delta);

// What the X server itself says of a window: whether it is mapped and viewable, and where its
// client area's top-left corner is on the screen.
struct ServerWindow
{
    bool viewable = false;
    QPoint clientTopLeft;
};
ServerWindow serverWindow(const QWidget *window);
// Shown and not minimised, framed by the window manager as far as the program knows, and really
// on the screen where the program thinks it is.
bool framedOnScreen(const QWidget *window);
// How the window stands, for a failure's message: shown, active, frame and client area as the
// program knows them, and the client area as the X server does.
QByteArray windowReport(const QWidget *window);
// Closes the window by its window manager's close key (alt+F4), as a user does, and waits until
// the program has hidden it. The key is pressed again while the window stays: a window manager
// that has only just started may not have taken its keys yet.
bool closeByWindowManager(QWidget *window);

// The part of a main window that windows of its own must leave free, on the screen: its title
// bar, its menu bar and the title line at the top of its client area.
QRect menuBarAndTitleLine(const QWidget *main, const QWidget *titleLine);

// Waits, inside whatever event loop runs, for a modal window of its class (a message box, a
// file dialog, a print preview) to be shown, exposed and active, then hands it to the action
// once. One that is not ready in time is closed, so that the test goes on to report it instead
// of waiting in the window's own loop for ever.
template<class Dialog>
void whenModalShows(const std::function<void(Dialog *)> &action)
{
    auto *poll = new QTimer;
    poll->setInterval(50);
    const QDeadlineTimer deadline(Patience);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action, deadline] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        const bool ready = dialog && dialog->isVisible() && dialog->isActiveWindow();
        if (!ready && !deadline.hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (!ready) {
            const QByteArray report = dialog ? windowReport(dialog) : QByteArray("none is open");
            if (dialog)
                dialog->reject();
            QFAIL(qPrintable(QStringLiteral("no %1 became the active window in time: ")
                                 .arg(QString::fromLatin1(Dialog::staticMetaObject.className()))
                             + QString::fromLocal8Bit(report)));
        }
        QVERIFY(QTest::qWaitForWindowExposed(dialog, Patience));
        action(dialog);
    });
    poll->start();
}
