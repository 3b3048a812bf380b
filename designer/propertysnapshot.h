#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <vector>

// One property of one component that changed: what it held before and after.
struct PropertyChange
{
    QPointer<QObject> component;
    QByteArray property;
    QVariant before;
    QVariant after;
};

// The values of every editable property of a form's components at one moment. Taken before
// and after a setter runs, the difference is everything the setter changed: the component's
// own value as it ended up, and whatever else it changed on the way (a linked highlight's
// panel after "Synchronize", the size that a new picture gave).
class PropertySnapshot
{
public:
    static PropertySnapshot take(QObject *form);

    // The properties whose values differ from this snapshot's in later, in the order the
    // snapshots list them; components that exist in only one of them are left out.
    QList<PropertyChange> changesTo(const PropertySnapshot &later) const;

private:
    struct Entry
    {
        QPointer<QObject> component;
        QByteArray property;
        QVariant value;
    };
    std::vector<Entry> m_entries;
};
