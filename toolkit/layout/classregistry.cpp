#include "classregistry.h"

#include <QHash>

namespace tk {

namespace {
QHash<QString, std::function<QObject *()>> &factories()
{
    static QHash<QString, std::function<QObject *()>> registry;
    return registry;
}

QHash<QString, const QMetaObject *> &metaObjects()
{
    static QHash<QString, const QMetaObject *> registry;
    return registry;
}
} // namespace

void ClassRegistry::add(const QMetaObject *meta, std::function<QObject *()> factory)
{
    const QString className = QString::fromLatin1(meta->className());
    factories().insert(className, std::move(factory));
    metaObjects().insert(className, meta);
}

const QMetaObject *ClassRegistry::metaObject(const QString &className)
{
    return metaObjects().value(className);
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
