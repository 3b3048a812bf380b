#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QPointer>

#include <functional>

namespace tk {

// An optional method reference: empty means unassigned, and callers test it before calling.
// Remembers the handler's name when it was bound by name, so a stored layout can write it back.
class NotifyEvent
{
public:
    NotifyEvent() = default;
    explicit NotifyEvent(std::function<void(QObject *sender)> handler);

    // Binds to the method of that name on target, a slot or Q_INVOKABLE taking (QObject *).
    static NotifyEvent bind(QObject *target, const QByteArray &handlerName);

    explicit operator bool() const { return static_cast<bool>(m_handler); }
    void operator()(QObject *sender) const;
    const QByteArray &handlerName() const { return m_handlerName; }

    bool operator==(const NotifyEvent &other) const;
    bool operator!=(const NotifyEvent &other) const { return !(*this == other); }

private:
    std::function<void(QObject *)> m_handler;
    QPointer<QObject> m_target;
    QByteArray m_handlerName;
};

// True when target has a handler of that name that a NotifyEvent can bind to.
bool hasNotifyHandler(const QObject *target, const QByteArray &handlerName);

} // namespace tk

Q_DECLARE_METATYPE(tk::NotifyEvent)
