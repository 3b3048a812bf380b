/*
 * Records the editable property values of every layout component on a form, and lists the values
 * that differ between two such records. Pictures are left out. changesTo indexes the earlier
 * record by component and property name, then reports each later entry whose earlier value is not
 * equal.
 */
#include "propertysnapshot.h"

#include "designer/formedits.h"
#include "toolkit/layout/editableproperties.h"

#include <QHash>

PropertySnapshot PropertySnapshot::take(QObject *form)
{
    PropertySnapshot snapshot;
    for (QObject *component : formedits::layoutComponents(form)) {
        for (const tk::EditableProperty &editable : tk::editableProperties(component)) {
            // A picture is an owned object: its contents are compared by whoever changes them.
            if (editable.kind == tk::LayoutValueKind::Picture)
                continue;
            snapshot.m_entries.push_back({component, editable.property.name(), editable.property.read(component)});
        }
    }
    return snapshot;
}

QList<PropertyChange> PropertySnapshot::changesTo(const PropertySnapshot &later) const
{
    // The index holds pointers into this record's entries, which stay unchanged for the length of
    // the call.
    QHash<QPair<const QObject *, QByteArray>, const QVariant *> before;
    for (const Entry &entry : m_entries) {
        if (entry.component)
            before.insert({entry.component.data(), entry.property}, &entry.value);
    }
    QList<PropertyChange> changes;
    for (const Entry &entry : later.m_entries) {
        if (!entry.component)
            continue;
        const QVariant *old = before.value({entry.component.data(), entry.property});
        // A property with no earlier entry, such as one on a component added since, is not
        // reported.
        if (old && *old != entry.value)
            changes.append({entry.component, entry.property, *old, entry.value});
    }
    return changes;
}
