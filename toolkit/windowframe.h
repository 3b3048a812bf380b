#pragma once

#include <QMargins>

class QWidget;

namespace tk {

// What a window's frame (border, caption) adds around its client area; zero until the window
// system has told it, which on X11 is once the window is on screen.
QMargins frameMarginsOf(const QWidget *window);

} // namespace tk
