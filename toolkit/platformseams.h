#pragma once

#include <QPoint>
#include <QSize>

#include <functional>

namespace tk {

// Where the mouse pointer is, in screen coordinates. Replaceable so tests can place it.
QPoint cursorPosition();
std::function<QPoint()> setCursorPositionSource(std::function<QPoint()> source);

// The primary screen's size in pixels. Replaceable so tests can choose a screen.
QSize screenSize();
std::function<QSize()> setScreenSizeSource(std::function<QSize()> source);

} // namespace tk
