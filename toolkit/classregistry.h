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
        add(QString::fromLatin1(T::staticMetaObject.className()), [] { return static_cast<QObject *>(new T(nullptr)); });
    }

    static QObject *create(const QString &className);
    static bool isRegistered(const QString &className);

private:
    static void add(const QString &className, std::function<QObject *()> factory);
};

} // namespace tk
