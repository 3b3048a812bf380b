/*
 * Holds a replaceable cursor-position source and screen-size source in function-local statics. A
 * set source answers; otherwise QCursor::pos or the primary screen's geometry does. Each setter
 * returns the previous source, so a test can put it back.
 */
#include "platformseams.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace tk {

namespace {
std::function<QPoint()> &cursorSource()
{
    static std::function<QPoint()> source;
    return source;
}

std::function<QSize()> &screenSource()
{
    static std::function<QSize()> source;
    return source;
}
} // namespace

QPoint cursorPosition()
{
    return cursorSource() ? cursorSource()() : QCursor::pos();
}

std::function<QPoint()> setCursorPositionSource(std::function<QPoint()> source)
{
    auto previous = std::move(cursorSource());
    cursorSource() = std::move(source);
    return previous;
}

QSize screenSize()
{
    if (screenSource())
        return screenSource()();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the result is a default, invalid QSize.
    return screen ? screen->geometry().size() : QSize();
}

std::function<QSize()> setScreenSizeSource(std::function<QSize()> source)
{
    auto previous = std::move(screenSource());
    screenSource() = std::move(source);
    return previous;
}

} // namespace tk
