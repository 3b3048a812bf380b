#pragma once

#include "toolkit/methodevent.h"

namespace tk {

// The plain event: the handler learns only who sent it.
using NotifyEvent = MethodEvent<void(QObject *sender)>;

} // namespace tk

Q_DECLARE_METATYPE(tk::NotifyEvent)
