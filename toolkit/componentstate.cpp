#include "componentstate.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QVariant>

namespace tk {

namespace {
constexpr const char *DesigningKey = "_tk_designing";

// The components being loaded. A layout of a thousand components marks each twice, and a
// dynamic property costs a search of the class's declared properties and an event each time;
// a table costs a lookup. The weak pointer tells a destroyed component from a new object at
// its address.
struct LoadingTable
{
    QMutex guard;
    QHash<const QObject *, QPointer<QObject>> components;
};

LoadingTable &loadingTable()
{
    // Never destroyed: a component may be asked about while statics are torn down.
    static LoadingTable *table = new LoadingTable;
    return *table;
}
} // namespace

namespace {
// Asked at every paint of every control: the object's own few dynamic properties are looked
// at before Qt looks the name up among the class's declared ones.
bool flagged(const QObject *component, const char *key)
{
    return component && component->dynamicPropertyNames().contains(key) && component->property(key).toBool();
}
} // namespace

bool isDesigning(const QObject *component)
{
    return flagged(component, DesigningKey);
}

void setDesigning(QObject *component, bool designing)
{
    if (component)
        component->setProperty(DesigningKey, designing ? QVariant(true) : QVariant());
}

bool isLoading(const QObject *component)
{
    if (!component)
        return false;
    LoadingTable &table = loadingTable();
    const QMutexLocker lock(&table.guard);
    const auto found = table.components.constFind(component);
    return found != table.components.constEnd() && found->data() == component;
}

void setLoading(QObject *component, bool loading)
{
    if (!component)
        return;
    LoadingTable &table = loadingTable();
    const QMutexLocker lock(&table.guard);
    if (loading)
        table.components.insert(component, QPointer<QObject>(component));
    else
        table.components.remove(component);
}

} // namespace tk
