/*
 * Finds the method a handler name and an event's types stand for, and spells handler signatures
 * for messages. handlerIndex first tries an exact lookup of the normalized signature, then scans
 * every method, inherited ones included, comparing types. bindingProblem calls handlerIndex and,
 * on failure, lists the methods of that name for the message.
 */
#include "eventbinding.h"

#include <QObject>

namespace tk {

namespace {

// Types QObject* and int give "QObject*,int"; no types give an empty list.
QByteArray parameterList(const QList<QMetaType> &types)
{
    QByteArrayList names;
    for (const QMetaType &type : types)
        names.append(type.name());
    return names.join(',');
}

// Parameters must match in count and type exactly; a void result type accepts any return.
bool fits(const QMetaMethod &method, QMetaType resultType, const QList<QMetaType> &parameterTypes)
{
    if (method.parameterCount() != parameterTypes.size())
        return false;
    for (int i = 0; i < method.parameterCount(); ++i) {
        if (method.parameterMetaType(i) != parameterTypes.at(i))
            return false;
    }
    return resultType.id() == QMetaType::Void || method.returnMetaType() == resultType;
}

} // namespace

int EventBinding::handlerIndex(const QMetaObject *meta, const QByteArray &handlerName, QMetaType resultType,
                               const QList<QMetaType> &parameterTypes)
{
    // A missing meta-object or an empty name finds nothing.
    if (!meta || handlerName.isEmpty())
        return -1;
    // The signature as the types' own names spell it finds most handlers at once; a handler
    // that spells a type through another name (a typedef, a flags type) is found by its types.
    const QByteArray signature = QMetaObject::normalizedSignature(handlerName + '(' + parameterList(parameterTypes) + ')');
    const int index = meta->indexOfMethod(signature.constData());
    // A signature match is still checked for its result type.
    if (index >= 0 && fits(meta->method(index), resultType, parameterTypes))
        return index;
    // The first fitting method in index order wins.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() == handlerName && fits(method, resultType, parameterTypes))
            return i;
    }
    return -1;
}

QString EventBinding::bindingProblem(const QObject *target, const QByteArray &handlerName, QMetaType resultType,
                                     const QList<QMetaType> &parameterTypes)
{
    if (!target)
        return QStringLiteral("there is no object to bind the handler to");
    const QMetaObject *meta = target->metaObject();
    if (handlerIndex(meta, handlerName, resultType, parameterTypes) >= 0)
        return QString();
    const QString wanted = QString::fromLatin1(handlerSignature(handlerName, resultType, parameterTypes));
    const QString className = QString::fromLatin1(meta->className());
    QStringList found;
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Every method of that name is listed with its result type, so overloads all show.
        if (method.name() == handlerName)
            found.append(QString::fromLatin1(method.typeName()) + QLatin1Char(' ') + QString::fromLatin1(method.methodSignature()));
    }
    // No method of that name at all gets a different message from a mismatch of types.
    if (found.isEmpty())
        return QStringLiteral("the form %1 has no handler %2").arg(className, wanted);
    return QStringLiteral("the handler %1 of the form %2 does not fit this event, which calls %3")
        .arg(found.join(QStringLiteral(", ")), className, wanted);
}

QByteArray EventBinding::handlerSignature(const QByteArray &handlerName, QMetaType resultType,
                                          const QList<QMetaType> &parameterTypes)
{
    const QByteArray signature = QMetaObject::normalizedSignature(handlerName + '(' + parameterList(parameterTypes) + ')');
    // Any result will do for an event that does not use it.
    return resultType.id() == QMetaType::Void ? signature : resultType.name() + QByteArray(" ") + signature;
}

const QByteArray &EventBinding::handlerName() const
{
    // A static empty array, so the returned reference stays valid for an unbound event.
    static const QByteArray none;
    return m_binding ? m_binding->handlerName : none;
}

bool EventBinding::sameBinding(const EventBinding &other) const
{
    // Events without a name never count as the same; both must also hold the same target object.
    return !handlerName().isEmpty() && handlerName() == other.handlerName() && m_binding && other.m_binding
        && m_binding->target == other.m_binding->target;
}

} // namespace tk
