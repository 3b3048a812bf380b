/*
 * Finds a component's invokable assign method by building its signature from the property, and
 * calls it directly with the value.
 */
#include "uncheckedassign.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>

namespace tk {

bool assignUnchecked(QObject *component, const QMetaProperty &property, const QVariant &value)
{
    // The types must match exactly because the value's raw data is handed to the method.
    if (!component || value.metaType() != property.metaType())
        return false;
    const QMetaObject *meta = component->metaObject();
    // For a QString property Caption, this builds "assignCaption(QString)", which is normalised so
    // it matches the form moc records.
    const QByteArray assign = QByteArrayLiteral("assign") + property.name() + '(' + property.metaType().name() + ')';
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(assign.constData()).constData());
    return index >= 0
        && meta->method(index).invoke(component, Qt::DirectConnection, QGenericArgument(property.metaType().name(), value.constData()));
}

} // namespace tk
