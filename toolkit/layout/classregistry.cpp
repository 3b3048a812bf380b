/*
 * Maps class names to a meta-object and a factory in one process-wide hash. create, metaObject and
 * isRegistered all look names up there, and a name added twice keeps the later entry.
 */
#include "classregistry.h"

#include <QHash>

namespace tk {

namespace {
struct RegisteredClass
{
    const QMetaObject *meta = nullptr;
    QObject *(*factory)(QObject *parent) = nullptr;
};

QHash<QString, RegisteredClass> &registry()
{
    static QHash<QString, RegisteredClass> classes;
    return classes;
}
} // namespace

void ClassRegistry::add(const QMetaObject *meta, Factory factory)
{
    // The key is the meta-object's own class name with its namespace, so a layout must name
    // classes that way.
    registry().insert(QString::fromLatin1(meta->className()), {meta, factory});
}

const QMetaObject *ClassRegistry::metaObject(const QString &className)
{
    const auto it = registry().constFind(className);
    return it == registry().constEnd() ? nullptr : it->meta;
}

QObject *ClassRegistry::create(const QString &className, QObject *parent)
{
    const auto it = registry().constFind(className);
    return it == registry().constEnd() ? nullptr : it->factory(parent);
}

bool ClassRegistry::isRegistered(const QString &className)
{
    return registry().contains(className);
}

void ClassRegistry::keepParentlessStartSize(QWidget *control)
{
    if (control->testAttribute(Qt::WA_Resized))
        return;
    // Resizing sets WA_Resized; clearing it again leaves the 640 x 480 start unmarked as a chosen
    // size.
    control->resize(640, 480);
    control->setAttribute(Qt::WA_Resized, false);
}

} // namespace tk
