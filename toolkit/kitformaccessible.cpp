/*
 * Gives forms a dialog-role accessibility interface through a factory that Qt consults for each
 * object. install registers that factory only once per process, however many forms call it.
 */
#include "kitformaccessible.h"

#include "toolkit/kitform.h"

namespace tk {

KitFormAccessible::KitFormAccessible(KitForm *form)
    : QAccessibleWidget(form, QAccessible::Dialog)
{
}

QAccessibleInterface *KitFormAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("tk::KitForm") && object && object->isWidgetType())
        return new KitFormAccessible(static_cast<KitForm *>(object));
    return nullptr;
}

void KitFormAccessible::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(create);
}

} // namespace tk
