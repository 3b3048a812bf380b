#pragma once

#include "toolkit/layout/layoutvalues.h"

#include <QList>
#include <QMetaProperty>
#include <QString>

class QObject;

namespace tk {

// A property a form designer lets the user set: one the layout stores, with the way the layout
// holds its values.
struct EditableProperty
{
    QMetaProperty property;
    LayoutValueKind kind = LayoutValueKind::Unsupported;

    QString name() const { return QString::fromLatin1(property.name()); }
};

// The stored properties of a component that a value can be given, in declaration order (base
// class first): the writable ones of every kind a layout holds, and the pictures, whose
// contents are assigned into the picture the component owns.
QList<EditableProperty> editableProperties(const QObject *component);

// The components a reference property may name on a form: the form and everything it owns
// whose class is the property's or derives from it, in the order of the form's object tree.
QList<QObject *> referenceCandidates(const QObject *form, const QMetaProperty &property);

} // namespace tk
