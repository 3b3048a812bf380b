#include "menuentries.h"

#include "menuitem.h"

#include <QWidget>

namespace tk {

MenuEntries::MenuEntries(QWidget *menu)
    : m_menu(menu)
{
}

QList<TMenuItem *> MenuEntries::items() const
{
    QList<TMenuItem *> result;
    const auto all = m_menu->actions();
    for (QAction *action : all) {
        if (auto *item = qobject_cast<TMenuItem *>(action))
            result.append(item);
    }
    return result;
}

int MenuEntries::count() const
{
    return int(items().size());
}

TMenuItem *MenuEntries::item(int index) const
{
    const auto all = items();
    return index >= 0 && index < all.size() ? all[index] : nullptr;
}

void MenuEntries::insert(int index, TMenuItem *item)
{
    if (!item)
        return;
    const auto all = items();
    if (index < 0 || index >= all.size())
        m_menu->addAction(item);
    else
        m_menu->insertAction(all[index], item);
}

void MenuEntries::addLayoutChild(QObject *child)
{
    auto *item = qobject_cast<TMenuItem *>(child);
    if (!item)
        return;
    item->setParent(entryOwner());
    add(item);
}

QList<QObject *> MenuEntries::layoutChildren() const
{
    QList<QObject *> children;
    for (TMenuItem *item : items())
        children.append(item);
    return children;
}

} // namespace tk
