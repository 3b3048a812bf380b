#pragma once

#include "methodevent.h"

namespace tk {

// The plain event: the handler learns only who sent it.
using NotifyEvent = MethodEvent<void(QObject *sender)>;

// True when target has a handler of that name that a NotifyEvent can bind to.
inline bool hasNotifyHandler(const QObject *target, const QByteArray &handlerName)
{
    return NotifyEvent::canBind(target, handlerName);
}

} // namespace tk

Q_DECLARE_METATYPE(tk::NotifyEvent)
