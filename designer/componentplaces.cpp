/*
 * Records where a component stands in the form's layout and puts it back there. It also finds, and
 * sets or clears, the reference properties that other components hold into a set of components.
 * placeOf takes the layout parent and the next sibling from formedits, and restore attaches the
 * component in front of that sibling. referencesInto scans the layout components that lie outside
 * the roots for reference-kind editable properties that point inside them. setReferences writes
 * those values back, or nulls them, without calling setters.
 */
#include "componentplaces.h"

#include "designer/formedits.h"
#include "toolkit/layout/editableproperties.h"

#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace componentplaces {

namespace {

bool isInside(const QObject *object, const QList<QObject *> &roots)
{
    // Walks up the QObject parent chain, so an object counts as inside when it or any of its
    // ancestors is one of the roots.
    for (const QObject *at = object; at; at = at->parent()) {
        if (roots.contains(at))
            return true;
    }
    return false;
}

} // namespace

Place placeOf(QObject *component, const QObject *form)
{
    return {component, formedits::layoutParent(component, form), formedits::nextSibling(component, form)};
}

bool restore(const Place &place)
{
    if (!place.component || !place.parent)
        return false;
    formedits::attach(place.component, place.parent, place.before);
    return true;
}

QList<Reference> referencesInto(const QList<QObject *> &roots, QObject *form)
{
    QList<Reference> references;
    for (QObject *owner : formedits::layoutComponents(form)) {
        if (isInside(owner, roots))
            continue;
        for (const tk::EditableProperty &editable : tk::editableProperties(owner)) {
            if (editable.kind != tk::LayoutValueKind::Reference)
                continue;
            QObject *target = editable.property.read(owner).value<QObject *>();
            if (target && isInside(target, roots))
                references.append({owner, editable.property.name(), target});
        }
    }
    return references;
}

void setReferences(const QList<Reference> &references, bool toTarget)
{
    for (const Reference &reference : references) {
        // An owner that has been deleted since it was recorded, or that no longer has the
        // property, is skipped.
        const int index = reference.owner ? reference.owner->metaObject()->indexOfProperty(reference.property) : -1;
        if (index < 0)
            continue;
        const QMetaType type = reference.owner->metaObject()->property(index).metaType();
        QObject *target = toTarget ? reference.target.data() : nullptr;
        // When restoring, a target that has been deleted since it was recorded is skipped rather
        // than written as null.
        if (toTarget && !target)
            continue;
        formedits::writeSilently(reference.owner, reference.property, toTarget ? QVariant(type, &target) : QVariant(type, nullptr));
    }
}

} // namespace componentplaces
