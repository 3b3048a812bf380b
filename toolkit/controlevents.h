#pragma once

#include "toolkit/controlenums.h"
#include "toolkit/methodevent.h"

#include <optional>

namespace tk {

// The standard events of a control. X and Y are in the control's client coordinates; the
// parameters a handler may change are pointers (see MethodEvent).
using MouseEvent = MethodEvent<void(QObject *sender, TMouseButton button, TShiftState shift, int x, int y)>;
using MouseMoveEvent = MethodEvent<void(QObject *sender, TShiftState shift, int x, int y)>;
using CanResizeEvent = MethodEvent<void(QObject *sender, int *newWidth, int *newHeight, bool *resize)>;
using ConstrainedResizeEvent = MethodEvent<void(QObject *sender, int *minWidth, int *minHeight, int *maxWidth, int *maxHeight)>;

// The button a mouse event names; nothing for buttons beyond the three a control knows.
std::optional<TMouseButton> mouseButtonOf(Qt::MouseButton button);

// The keys and buttons held down; doubleClick marks the second press of a double click.
TShiftState shiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick);

} // namespace tk

Q_DECLARE_METATYPE(tk::MouseEvent)
Q_DECLARE_METATYPE(tk::MouseMoveEvent)
Q_DECLARE_METATYPE(tk::CanResizeEvent)
Q_DECLARE_METATYPE(tk::ConstrainedResizeEvent)
