#pragma once

#include <QPoint>
#include <QStringList>

class QWidget;

// The X server's own pointer and keyboard, driven by xdotool, for tests in real windows.
void xdotool(const QStringList &arguments);
// The pointer glides to the place in small steps, as a hand moves it, and clicks there.
void clickAt(const QPoint &global);
QPoint centreOf(const QWidget *widget);
