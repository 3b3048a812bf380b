#pragma once

#include "toolkit/notifyevent.h"

class QAbstractButton;

namespace tk {

// A button's one click handler, as the classic toolkit's buttons have it: setting it replaces
// the one set before, and an unassigned event leaves the button doing nothing when clicked.
// The handler is called with the button as sender.
void setClickHandler(QAbstractButton *button, const NotifyEvent &handler);
NotifyEvent clickHandler(const QAbstractButton *button);

} // namespace tk
