#pragma once

#include "toolkit/eventbinding.h"
#include "toolkit/eventtypes.h"

#include <QObject>

#include <functional>
#include <type_traits>

namespace tk {

template<class Signature>
class MethodEvent;

// An optional method reference: empty means unassigned, and callers test it before calling
// (calling an unassigned one does nothing and gives a default result). The first parameter
// is always the sender. Bound by name, it calls the target's method of that name whose
// parameter types are exactly the event's; it remembers the name, so a stored layout can
// write it back, and skips the call once the target is gone.
//
// A parameter the handler may change (a "var" parameter of the classic toolkit) is a
// pointer, such as bool *. Qt's meta-object system has no meta-type for a non-const
// reference (a handler's bool & parameter has an invalid parameterMetaType), so such a
// handler could be matched only by how its signature is spelled, never by its types. A
// pointer is an ordinary meta-type: binding checks it like any other parameter, a handler
// taking a plain bool does not bind, and the handler writes through the pointer into the
// caller's variable.
template<class R, class... Args>
class MethodEvent<R(QObject *, Args...)> : public EventBinding
{
    static_assert((!std::is_reference_v<Args> && ...), "a parameter the handler changes is a pointer");

public:
    using Handler = std::function<R(QObject *sender, Args...)>;

    MethodEvent() { registerType(); }
    explicit MethodEvent(Handler handler)
    {
        registerType();
        if (handler)
            assign(nullptr, QByteArray(), std::move(handler));
    }

    // Binds to target's method of that name, a slot or Q_INVOKABLE taking (QObject *, Args...)
    // and returning R; unassigned when target has none.
    static MethodEvent bind(QObject *target, const QByteArray &handlerName)
    {
        MethodEvent event;
        const int index = target ? handlerIndex(target->metaObject(), handlerName, resultType(), parameterTypes()) : -1;
        if (index < 0)
            return event;
        const QMetaMethod method = target->metaObject()->method(index);
        const QPointer<QObject> guard(target);
        event.assign(target, handlerName, [guard, method](QObject *sender, Args... args) -> R {
            return guard ? invoke(method, guard.data(), sender, args...) : R();
        });
        return event;
    }

    // Holds the handler's name only and calls nothing: an event on a form being designed.
    static MethodEvent named(const QByteArray &handlerName)
    {
        MethodEvent event;
        event.assign(nullptr, handlerName, Handler());
        return event;
    }

    static bool canBind(const QObject *target, const QByteArray &handlerName)
    {
        return target && handlerIndex(target->metaObject(), handlerName, resultType(), parameterTypes()) >= 0;
    }

    // Whether a form of class meta has a handler of that name for this event: what a designer
    // offers and checks without making such a form.
    static bool fitsClass(const QMetaObject *meta, const QByteArray &handlerName)
    {
        return meta && handlerIndex(meta, handlerName, resultType(), parameterTypes()) >= 0;
    }

    static QString bindingProblem(const QObject *target, const QByteArray &handlerName)
    {
        return EventBinding::bindingProblem(target, handlerName, resultType(), parameterTypes());
    }

    explicit operator bool() const { return handler() != nullptr; }

    R operator()(QObject *sender, Args... args) const
    {
        // Kept until the call returns: the handler may unassign this very event.
        const std::shared_ptr<const Binding> kept = sharedBinding();
        if (const Handler *call = handler())
            return (*call)(sender, args...);
        return R();
    }

    bool operator==(const MethodEvent &other) const
    {
        // Unassigned ones, and names held on a form being designed, are equal by name.
        if (!handler() && !other.handler())
            return handlerName() == other.handlerName();
        return sameBinding(other);
    }
    bool operator!=(const MethodEvent &other) const { return !(*this == other); }

private:
    static QMetaType resultType() { return QMetaType::fromType<R>(); }
    static QList<QMetaType> parameterTypes() { return {QMetaType::fromType<QObject *>(), QMetaType::fromType<Args>()...}; }

    template<class T>
    static QGenericArgument argument(const T &value)
    {
        return QGenericArgument(QMetaType::fromType<T>().name(), &value);
    }

    static R invoke(const QMetaMethod &method, QObject *target, QObject *sender, const Args &...args)
    {
        if constexpr (std::is_void_v<R>) {
            method.invoke(target, Qt::DirectConnection, argument(sender), argument(args)...);
        } else {
            R result{};
            method.invoke(target, Qt::DirectConnection, QGenericReturnArgument(resultType().name(), &result),
                          argument(sender), argument(args)...);
            return result;
        }
    }

    static void registerType()
    {
        static const bool registered = (EventTypes::add<MethodEvent>(), true);
        Q_UNUSED(registered)
    }

    struct HandlerBinding : Binding
    {
        Handler handler;
    };

    void assign(QObject *target, const QByteArray &handlerName, Handler handler)
    {
        auto binding = std::make_shared<HandlerBinding>();
        binding->target = target;
        binding->handlerName = handlerName;
        binding->handler = std::move(handler);
        setBinding(std::move(binding));
    }

    // The handler to call; null when there is none.
    const Handler *handler() const
    {
        // Every binding of this event type is made by assign().
        const auto *bound = static_cast<const HandlerBinding *>(binding());
        return bound && bound->handler ? &bound->handler : nullptr;
    }
};

} // namespace tk
