#include "componentnames.h"

#include <QObject>

#include <cstring>

namespace tk {

QObject *findComponent(const QObject *owner, const QString &name)
{
    if (!owner || name.isEmpty())
        return nullptr;
    const auto all = owner->findChildren<QObject *>();
    for (QObject *object : all) {
        if (object->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return object;
    }
    return nullptr;
}

bool isExactClass(const QObject *object, const char *className)
{
    return object && std::strcmp(object->metaObject()->className(), className) == 0;
}

QString uniqueComponentName(const QObject *owner, const QString &stem)
{
    for (int n = 1;; ++n) {
        const QString candidate = stem + QString::number(n);
        if (!findComponent(owner, candidate))
            return candidate;
    }
}

} // namespace tk
