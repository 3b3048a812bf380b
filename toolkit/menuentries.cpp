/*
 * Reads a menu's entries from the actions of the widget the subclass names, keeping only
 * TMenuItems, and inserts new items there. A stored layout reaches the same list through the
 * LayoutContainer hooks, which give each item the subclass's owner as parent before adding it.
 */
#include "menuentries.h"

#include "toolkit/menuitem.h"

#include <QWidget>

namespace tk {

QList<TMenuItem *> MenuEntries::items() const
{
    QList<TMenuItem *> result;
    const QWidget *menu = entryWidget();
    // A menu item with no sub-menu has no entries.
    if (!menu)
        return result;
    const auto all = menu->actions();
    result.reserve(all.size());
    for (QAction *action : all) {
        // Separators and other actions that are not TMenuItems are skipped, so indexes count items
        // only.
        if (auto *item = qobject_cast<TMenuItem *>(action))
            result.append(item);
    }
    return result;
}

TMenuItem *MenuEntries::itemCaptioned(const QString &caption) const
{
    const QWidget *menu = entryWidget();
    if (!menu)
        return nullptr;
    // The caption is asked before the class: nearly every entry differs in it.
    const auto all = menu->actions();
    for (QAction *action : all) {
        if (TMenuItem::captionOf(action) == caption) {
            if (auto *item = qobject_cast<TMenuItem *>(action))
                return item;
        }
    }
    return nullptr;
}

bool MenuEntries::holdsItemCaptioned(const QString &caption) const
{
    const QWidget *menu = entryWidget();
    if (!menu)
        return false;
    const auto all = menu->actions();
    for (auto action = all.crbegin(); action != all.crend(); ++action) {
        if (TMenuItem::captionOf(*action) == caption && qobject_cast<TMenuItem *>(*action))
            return true;
    }
    return false;
}

int MenuEntries::count() const
{
    // Gathers the whole list on each call.
    return int(items().size());
}

TMenuItem *MenuEntries::item(int index) const
{
    const auto all = items();
    // A negative or too large index gives null.
    return index >= 0 && index < all.size() ? all[index] : nullptr;
}

void MenuEntries::insert(int index, TMenuItem *item)
{
    // An item cannot hold itself.
    if (!item || item == dynamic_cast<const TMenuItem *>(this))
        return;
    // Appending needs no list of the entries: a category's items are added one by one.
    const auto all = index < 0 ? QList<TMenuItem *>() : items();
    // A menu item makes its sub-menu here for its first entry.
    QWidget *menu = makeEntryWidget();
    // With three items, index -1 or 3 appends, while index 1 puts the action before the second
    // item's.
    if (index < 0 || index >= all.size())
        menu->addAction(item);
    else
        menu->insertAction(all[index], item);
}

QObject *MenuEntries::layoutChildParent(const QMetaObject &childClass) const
{
    // Any other class gets null.
    return childClass.inherits(&TMenuItem::staticMetaObject) ? entryOwner() : nullptr;
}

void MenuEntries::addLayoutChild(QObject *child)
{
    auto *item = qobject_cast<TMenuItem *>(child);
    if (!item)
        return;
    // The parent is set before adding, so the item belongs to the owner rather than to the menu
    // that shows it.
    item->setParent(entryOwner());
    add(item);
}

QList<QObject *> MenuEntries::layoutChildren() const
{
    QList<QObject *> children;
    // Same order as items(), so a written layout keeps the menu's order.
    for (TMenuItem *item : items())
        children.append(item);
    return children;
}

} // namespace tk
