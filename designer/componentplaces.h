#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>

class QObject;

// Where components stand on a form and what the rest of the form holds of them: what adding,
// removing and reordering components record, so that an undo or redo puts them back exactly.
namespace componentplaces {

// A component's layout parent and the sibling it stands in front of (nullptr: it is the last).
struct Place
{
    QPointer<QObject> component;
    QPointer<QObject> parent;
    QPointer<QObject> before;
};

// A reference property of a component that names another.
struct Reference
{
    QPointer<QObject> owner;
    QByteArray property;
    QPointer<QObject> target;
};

Place placeOf(QObject *component, const QObject *form);
// Puts the component at its place; false when its parent is gone.
bool restore(const Place &place);

// The references that components outside roots hold to roots or anything on them.
QList<Reference> referencesInto(const QList<QObject *> &roots, QObject *form);
// Sets each reference to its target (or clears it), silently.
void setReferences(const QList<Reference> &references, bool toTarget);

} // namespace componentplaces
