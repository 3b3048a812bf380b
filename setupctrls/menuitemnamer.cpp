#include "menuitemnamer.h"

#include "componentnames.h"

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
    // Names are compared without regard to case, so "Help" and "help" count alike.
    const QString key = stem.toLower();
    int number = m_next.value(key, 1);
    // A component named so by anyone else still takes its number.
    while (tk::findComponent(parent(), stem + QString::number(number)))
        ++number;
    m_next.insert(key, number + 1);
    return stem + QString::number(number);
}
