#pragma once

#include "setupctrls/picturebeneath.h"

class QWidget;

// What is drawn beneath a control, in device pixels at the given ratio: its parent's own
// painting of the control's rectangle and the earlier siblings over it, in their drawing order.
// On a board image the parent's painting is cut from the board's backdrop, rendered once for
// all its highlights; where only the board's picture lies beneath, it is that part of the
// picture, read in place. Black where the parent does not paint, and without a parent.
PictureBeneath captureBeneath(const QWidget *control, double devicePixelRatio);
