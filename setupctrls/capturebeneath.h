#pragma once

#include <QImage>

class QWidget;

// What is drawn beneath a control, in device pixels at the given ratio: its parent's own
// painting of the control's rectangle and the earlier siblings over it, in their drawing order.
// On a board image the parent's painting is cut from the board's backdrop, rendered once for
// all its highlights. Black where the parent does not paint, and without a parent.
QImage captureBeneath(const QWidget *control, double devicePixelRatio);
