#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace tk {

// The classes a stored layout may name, by class name, with how to create each.
class ClassRegistry
{
public:
    template<class T>
    static void registerClass()
    {
        add(&T::staticMetaObject, [] { return static_cast<QObject *>(new T(nullptr)); });
    }

    static QObject *create(const QString &className);
    static bool isRegistered(const QString &className);
    // The class's meta-object, for what a layout may say of it without making one; nullptr for
    // a class that is not registered.
    static const QMetaObject *metaObject(const QString &className);

private:
    static void add(const QMetaObject *meta, std::function<QObject *()> factory);
};

} // namespace tk
