/*
 * Binds a NotifyEvent to a named slot. bind finds "name(QObject*)" on the target's meta-object and
 * wraps that method in a callable that invokes it directly. Equality compares the bound name and
 * target, so two events bound the same way match.
 */
#include "notifyevent.h"

#include <QMetaMethod>
#include <QObject>

namespace tk {

namespace {
int handlerIndex(const QMetaObject *meta, const QByteArray &handlerName)
{
    // Appends the one parameter every notify handler takes and normalizes, so "Click" is looked up
    // as "Click(QObject*)".
    return meta->indexOfMethod(QMetaObject::normalizedSignature(handlerName + "(QObject*)").constData());
}
} // namespace

NotifyEvent::NotifyEvent(std::function<void(QObject *)> handler)
    : m_handler(std::move(handler))
{
}

NotifyEvent NotifyEvent::bind(QObject *target, const QByteArray &handlerName)
{
    NotifyEvent event;
    if (!target)
        return event;
    const int index = handlerIndex(target->metaObject(), handlerName);
    if (index < 0)
        return event;
    const QMetaMethod method = target->metaObject()->method(index);
    // The QPointer turns null once the target is destroyed, so calling an event that outlived its
    // form does nothing.
    QPointer<QObject> guard(target);
    event.m_target = target;
    event.m_handlerName = handlerName;
    event.m_handler = [guard, method](QObject *sender) {
        if (guard)
            method.invoke(guard.data(), Qt::DirectConnection, Q_ARG(QObject *, sender));
    };
    return event;
}

void NotifyEvent::operator()(QObject *sender) const
{
    if (m_handler)
        m_handler(sender);
}

bool NotifyEvent::operator==(const NotifyEvent &other) const
{
    // Two unbound events are equal. An event built from a bare function has no handler name, so it
    // never equals anything but an unbound event.
    if (!m_handler && !other.m_handler)
        return true;
    return !m_handlerName.isEmpty() && m_handlerName == other.m_handlerName && m_target == other.m_target;
}

bool hasNotifyHandler(const QObject *target, const QByteArray &handlerName)
{
    return target && handlerIndex(target->metaObject(), handlerName) >= 0;
}

} // namespace tk
