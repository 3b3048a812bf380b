/*
 * Keeps one process-wide table from class name to factory: registerClass adds a class under its
 * meta-object name, and create builds an object by name or returns null for an unknown one.
 */
#include "classregistry.h"

#include <QHash>

namespace tk {

namespace {
QHash<QString, std::function<QObject *()>> &factories()
{
    static QHash<QString, std::function<QObject *()>> registry;
    return registry;
}
} // namespace

void ClassRegistry::add(const QString &className, std::function<QObject *()> factory)
{
    // A repeated name replaces the earlier factory.
    factories().insert(className, std::move(factory));
}

QObject *ClassRegistry::create(const QString &className)
{
    const auto it = factories().constFind(className);
    return it == factories().constEnd() ? nullptr : it.value()();
}

bool ClassRegistry::isRegistered(const QString &className)
{
    return factories().contains(className);
}

} // namespace tk
