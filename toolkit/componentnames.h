#pragma once

#include <QObject>
#include <QString>

namespace tk {

// The component called name among everything the owner owns (its whole object tree, not the
// owner itself), letters compared without regard to case; nullptr when there is none.
QObject *findComponent(const QObject *owner, const QString &name);

// The same component when it is a T (or derived); nullptr when there is none or it is not.
template<class T>
T *findComponent(const QObject *owner, const QString &name)
{
    return qobject_cast<T *>(findComponent(owner, name));
}

// True when the object's own class is exactly className; a derived class does not count.
bool isExactClass(const QObject *object, const char *className);

// stem followed by the smallest number from 1 that no component of the owner carries yet.
QString uniqueComponentName(const QObject *owner, const QString &stem);

} // namespace tk
