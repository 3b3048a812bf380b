#include "menuitemnamer.h"

#include "toolkit/componentnames.h"

MenuItemNamer::MenuItemNamer(QObject *owner)
    : QObject(owner)
{
}

MenuItemNamer *MenuItemNamer::of(QObject *owner)
{
    if (auto *namer = owner->findChild<MenuItemNamer *>(QString(), Qt::FindDirectChildrenOnly))
        return namer;
    return new MenuItemNamer(owner);
}

QString MenuItemNamer::next(const QString &stem)
{
    // The form itself is no component of its own; what it holds is.
    return tk::uniqueComponentName(parent(), stem);
}
