/*
 * Walks a form and every object findChildren returns beneath it, form first. For each writable
 * property that publishedProperties lists and whose type EventTypes knows, it turns a stored
 * handler name into a handler bound on the form. Names the form cannot bind are collected as
 * "Component.Event: Handler" lines, in the order they are visited.
 */
#include "namedevents.h"

#include "toolkit/eventtypes.h"
#include "toolkit/layout/layoutvalues.h"

#include <QObject>

namespace tk {

namespace {

void bindComponent(QObject *form, QObject *component, QStringList &unbound)
{
    const QMetaObject *meta = component->metaObject();
    for (const QMetaProperty &property : publishedProperties(meta)) {
        const EventTypes::Kind *kind = EventTypes::find(property.metaType());
        if (!kind || !property.isWritable())
            continue;
        const QVariant value = property.read(component);
        const QByteArray handler = kind->handlerName(value);
        // Skipped when no name is stored or the value already calls something, so a second pass
        // leaves bound events alone.
        if (handler.isEmpty() || kind->isCallable(value))
            continue;
        // Empty text from bindingProblem means the form can take this handler; otherwise the event
        // keeps its bare name and is reported.
        if (kind->bindingProblem(form, handler).isEmpty())
            property.write(component, kind->bind(form, handler));
        else
            unbound.append(unboundEventLine(component->objectName(), QString::fromLatin1(property.name()),
                                            QString::fromUtf8(handler)));
    }
}

} // namespace

QString unboundEventLine(const QString &component, const QString &event, const QString &handler)
{
    return QStringLiteral("%1.%2: %3").arg(component, event, handler);
}

QStringList bindNamedEvents(QObject *form)
{
    QStringList unbound;
    if (!form)
        return unbound;
    bindComponent(form, form, unbound);
    const auto all = form->findChildren<QObject *>();
    for (QObject *component : all)
        bindComponent(form, component, unbound);
    return unbound;
}

} // namespace tk
