#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QMetaType>
#include <QPointer>
#include <QString>

#include <memory>

namespace tk {

// What an event bound by name remembers: the object whose method it calls, guarded so that a
// call after the object went is skipped, and the handler's name, so a stored layout can write
// it back. Also finds the method a handler name stands for; an event type states the result
// and the parameter types its handlers have, the sender (QObject *) first.
class EventBinding
{
public:
    const QByteArray &handlerName() const;

    // The index of the method of that name on meta whose parameters have exactly these types
    // and whose result has resultType (any result when resultType is void: it is not used);
    // -1 when there is none.
    static int handlerIndex(const QMetaObject *meta, const QByteArray &handlerName, QMetaType resultType,
                            const QList<QMetaType> &parameterTypes);

    // Why target has no handler of that name with these types, for an error message; empty
    // when it has one.
    static QString bindingProblem(const QObject *target, const QByteArray &handlerName, QMetaType resultType,
                                  const QList<QMetaType> &parameterTypes);

    // "QString Name(QObject*,int)", or "Name(QObject*)" when the result is void: the handler an
    // event of these types calls.
    static QByteArray handlerSignature(const QByteArray &handlerName, QMetaType resultType,
                                       const QList<QMetaType> &parameterTypes);

protected:
    // Copied only as part of an event of one type: a binding holds that type's handler.
    EventBinding() = default;
    EventBinding(const EventBinding &) = default;
    EventBinding(EventBinding &&) = default;
    EventBinding &operator=(const EventBinding &) = default;
    EventBinding &operator=(EventBinding &&) = default;
    ~EventBinding() = default;

    // What an assigned event holds: the object and the handler's name when it was bound by
    // name; an event type adds its handler. Shared by an event's copies and never changed, and
    // an unassigned event, as most controls' events are, holds nothing: a board of many
    // controls pays one shared pointer for each of their events.
    struct Binding
    {
        QPointer<QObject> target;
        QByteArray handlerName;
    };
    const Binding *binding() const { return m_binding.get(); }
    // The binding itself, to keep it while its handler runs: a handler may unassign its event.
    std::shared_ptr<const Binding> sharedBinding() const { return m_binding; }
    void setBinding(std::shared_ptr<const Binding> binding) { m_binding = std::move(binding); }
    bool sameBinding(const EventBinding &other) const;

private:
    std::shared_ptr<const Binding> m_binding;
};

} // namespace tk
