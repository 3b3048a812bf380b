#include "layoutclass.h"

#include <QObject>
#include <QVariant>

namespace tk {

namespace {
constexpr const char *LayoutClassKey = "_tk_layoutClass";
}

QString layoutClassName(const QObject *component)
{
    if (!component)
        return QString();
    const QVariant standIn = component->property(LayoutClassKey);
    return standIn.isValid() ? standIn.toString() : QString::fromLatin1(component->metaObject()->className());
}

void setLayoutClassName(QObject *component, const QString &className)
{
    if (component)
        component->setProperty(LayoutClassKey, className.isEmpty() ? QVariant() : QVariant(className));
}

} // namespace tk
