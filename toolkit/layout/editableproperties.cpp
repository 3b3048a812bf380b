/*
 * Lists what a designer may edit on a component, and which components a reference property may
 * point at. Both lists are read from Qt's meta-object data.
 */
#include "editableproperties.h"

#include <QObject>

namespace tk {

QList<EditableProperty> editableProperties(const QObject *component)
{
    QList<EditableProperty> editable;
    if (!component)
        return editable;
    for (const QMetaProperty &property : publishedProperties(component->metaObject())) {
        const LayoutValueKind kind = layoutValueKind(property);
        if (kind == LayoutValueKind::Unsupported)
            continue;
        // Pictures stay even when read-only, because their contents are assigned into the existing
        // picture rather than through a setter.
        if (kind != LayoutValueKind::Picture && !property.isWritable())
            continue;
        editable.append({property, kind});
    }
    return editable;
}

QList<QObject *> referenceCandidates(const QObject *form, const QMetaProperty &property)
{
    QList<QObject *> candidates;
    const QMetaObject *type = property.metaType().metaObject();
    if (!form || !type)
        return candidates;
    if (form->metaObject()->inherits(type))
        candidates.append(const_cast<QObject *>(form));
    const auto all = form->findChildren<QObject *>();
    for (QObject *object : all) {
        // Only named children are offered, while the form itself is offered even without a name.
        if (!object->objectName().isEmpty() && object->metaObject()->inherits(type))
            candidates.append(object);
    }
    return candidates;
}

} // namespace tk
