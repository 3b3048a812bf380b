#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>

class QObject;

namespace tk {

// The event types a stored layout knows: for each, how to bind a handler of the form by name
// and which handler name an event value holds. Every MethodEvent type adds itself the first
// time one is made, so a component's event properties are known before a layout touches them.
class EventTypes
{
public:
    struct Kind
    {
        // Why target has no fitting handler of that name; empty when it has one.
        QString (*bindingProblem)(const QObject *target, const QByteArray &handlerName);
        // An event value bound to target's handler of that name.
        QVariant (*bind)(QObject *target, const QByteArray &handlerName);
        // The name of the handler an event value was bound to; empty when it was not bound by name.
        QByteArray (*handlerName)(const QVariant &event);
        // An event value that only carries a handler's name and calls nothing: what a form
        // being designed holds, as the form's code does not run there.
        QVariant (*named)(const QByteArray &handlerName);
        // Raising the value calls a handler (false for an unassigned one and for a name only).
        bool (*isCallable)(const QVariant &event);
        // Whether a class of that meta-object has a fitting handler of that name.
        bool (*fitsClass)(const QMetaObject *meta, const QByteArray &handlerName);
    };

    template<class Event>
    static void add()
    {
        add(QMetaType::fromType<Event>(),
            Kind{&Event::bindingProblem,
                 [](QObject *target, const QByteArray &name) { return QVariant::fromValue(Event::bind(target, name)); },
                 [](const QVariant &event) { return event.value<Event>().handlerName(); },
                 [](const QByteArray &name) { return QVariant::fromValue(Event::named(name)); },
                 [](const QVariant &event) { return static_cast<bool>(event.value<Event>()); },
                 &Event::fitsClass});
    }

    // The kind of an event type; nullptr for a type that is no registered event.
    static const Kind *find(QMetaType type);

private:
    static void add(QMetaType type, const Kind &kind);
};

} // namespace tk
