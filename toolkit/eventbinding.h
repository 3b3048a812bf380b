#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QMetaType>
#include <QPointer>
#include <QString>

namespace tk {

// What an event bound by name remembers: the object whose method it calls, guarded so that a
// call after the object went is skipped, and the handler's name, so a stored layout can write
// it back. Also finds the method a handler name stands for; an event type states the result
// and the parameter types its handlers have, the sender (QObject *) first.
class EventBinding
{
public:
    const QByteArray &handlerName() const { return m_handlerName; }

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
    void remember(QObject *target, const QByteArray &handlerName);
    bool sameBinding(const EventBinding &other) const;

private:
    QPointer<QObject> m_target;
    QByteArray m_handlerName;
};

} // namespace tk
