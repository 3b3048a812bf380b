/*
 * Translates Qt's mouse button and held modifiers and buttons into the kit's button and
 * shift-state values.
 */
#include "controlevents.h"

namespace tk {

std::optional<TMouseButton> mouseButtonOf(Qt::MouseButton button)
{
    // Any other button yields nothing, so Control fires no event for it.
    switch (button) {
    case Qt::LeftButton: return mbLeft;
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return std::nullopt;
    }
}

TShiftState shiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool doubleClick)
{
    // Each flag is set on its own: Shift held with the left button down gives ssShift|ssLeft.
    TShiftState shift;
    shift.setFlag(ssShift, modifiers & Qt::ShiftModifier);
    shift.setFlag(ssAlt, modifiers & Qt::AltModifier);
    shift.setFlag(ssCtrl, modifiers & Qt::ControlModifier);
    shift.setFlag(ssLeft, buttons & Qt::LeftButton);
    shift.setFlag(ssRight, buttons & Qt::RightButton);
    shift.setFlag(ssMiddle, buttons & Qt::MiddleButton);
    shift.setFlag(ssDouble, doubleClick);
    return shift;
}

} // namespace tk
