/*
 * Keeps the registered event types for the whole process in one mutex-guarded list searched in
 * order, each type with its table of functions.
 */
#include "eventtypes.h"

#include <QMutex>
#include <QMutexLocker>

#include <memory>
#include <vector>

namespace tk {

namespace {

struct Registered
{
    QMetaType type;
    std::unique_ptr<EventTypes::Kind> kind;
};

struct Registry
{
    QMutex mutex;
    std::vector<Registered> types;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void EventTypes::add(QMetaType type, const Kind &kind)
{
    Registry &r = registry();
    const QMutexLocker lock(&r.mutex);
    // A type added again keeps its first kind.
    for (const Registered &known : r.types) {
        if (known.type == type)
            return;
    }
    // Kinds stay where they are: find hands out pointers to them.
    r.types.push_back({type, std::make_unique<Kind>(kind)});
}

const EventTypes::Kind *EventTypes::find(QMetaType type)
{
    Registry &r = registry();
    const QMutexLocker lock(&r.mutex);
    for (const Registered &known : r.types) {
        if (known.type == type)
            return known.kind.get();
    }
    // An unregistered type yields nullptr.
    return nullptr;
}

} // namespace tk
