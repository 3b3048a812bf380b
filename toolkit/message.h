#pragma once

#include <QEvent>
#include <QtGlobal>

class QObject;

namespace tk {

// Notifications the kit's components exchange. The numbers are the classic toolkit's, so
// handlers and tests speak the same language as the component designs they come from.
constexpr quint32 CM_MOUSEENTER = 0xB013;
constexpr quint32 CM_MOUSELEAVE = 0xB014;
constexpr quint32 WM_USER = 0x0400;
constexpr quint32 WM_STARTTOUR = WM_USER + 162; // 0x04A2

// One message as a handler sees it: the number, its two parameters and the result slot.
struct Message
{
    quint32 msg = 0;
    quintptr wParam = 0;
    qintptr lParam = 0;
    qintptr result = 0;
};

// Carries a Message through Qt's event delivery so that sending is synchronous.
class MessageEvent : public QEvent
{
public:
    explicit MessageEvent(Message &message);
    static QEvent::Type eventType();
    Message &message() const { return m_message; }

private:
    Message &m_message;
};

// Delivers the message to the receiver at once and returns the result it left.
qintptr sendMessage(QObject *receiver, Message &message);
qintptr sendMessage(QObject *receiver, quint32 msg, quintptr wParam = 0, qintptr lParam = 0);

} // namespace tk
