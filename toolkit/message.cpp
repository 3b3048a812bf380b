/*
 * Sends a Message synchronously by wrapping a reference to it in an event of a type registered
 * once, so the receiver's handler writes result straight into the caller's record.
 */
#include "message.h"

#include <QCoreApplication>

namespace tk {

MessageEvent::MessageEvent(Message &message)
    : QEvent(eventType()), m_message(message)
{
}

QEvent::Type MessageEvent::eventType()
{
    // Static, so the type is registered once and shared by every MessageEvent.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

qintptr sendMessage(QObject *receiver, Message &message)
{
    // A null receiver leaves result as it came in.
    if (!receiver)
        return message.result;
    MessageEvent event(message);
    QCoreApplication::sendEvent(receiver, &event);
    return message.result;
}

qintptr sendMessage(QObject *receiver, quint32 msg, quintptr wParam, qintptr lParam)
{
    // The result starts at 0 for a handler that sets none.
    Message message{msg, wParam, lParam, 0};
    return sendMessage(receiver, message);
}

} // namespace tk
