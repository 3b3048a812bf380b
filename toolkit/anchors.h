#pragma once

#include "toolkit/controlenums.h"

#include <QRect>
#include <QSize>

class QWidget;

namespace tk {

// Keeps a child widget's distances to the anchored edges of its parent when the parent is
// resized. An edge anchored on both sides stretches the child; a direction anchored on
// neither side keeps the child's centre at the same fraction of the parent's size. Moving or
// resizing the child by code makes its new place the one that is kept.
void setAnchors(QWidget *child, TAnchors anchors);
TAnchors anchorsOf(const QWidget *child);

// The geometry a child takes in a parent of newParentSize, when it stood at base inside a
// parent of baseParentSize. Pure, so the arithmetic is testable without widgets.
QRect anchoredGeometry(const QRect &base, const QSize &baseParentSize, const QSize &newParentSize,
                       TAnchors anchors);

// Places the control at the top of its parent's client area, full width, with the height it
// needs, and keeps it so when the parent is resized.
void alignToTop(QWidget *control);

// The outer size of a control's parent as the kit's components mean it: for a window, or for
// the client area of a main window, the whole window with its frame, caption and menu bar;
// for any other parent its own size.
QSize parentOuterSize(const QWidget *control);

// Sizes a window's client area so that it just holds its visible child controls, with the
// given margin to the right and below.
void fitToControls(QWidget *window, int margin = 0);

} // namespace tk
