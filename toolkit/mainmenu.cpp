#include "mainmenu.h"

#include "menuitem.h"

TMainMenu::TMainMenu(QWidget *parent)
    : QMenuBar(parent)
{
}

QList<TMenuItem *> TMainMenu::items() const
{
    QList<TMenuItem *> result;
    const auto all = actions();
    for (QAction *action : all) {
        if (auto *item = qobject_cast<TMenuItem *>(action))
            result.append(item);
    }
    return result;
}

int TMainMenu::count() const
{
    return int(items().size());
}

TMenuItem *TMainMenu::item(int index) const
{
    const auto all = items();
    return index >= 0 && index < all.size() ? all[index] : nullptr;
}

void TMainMenu::insert(int index, TMenuItem *item)
{
    if (!item)
        return;
    const auto all = items();
    if (index < 0 || index >= all.size())
        addAction(item);
    else
        insertAction(all[index], item);
}

void TMainMenu::addLayoutChild(QObject *child)
{
    auto *item = qobject_cast<TMenuItem *>(child);
    if (!item)
        return;
    // Items belong to the form that owns the menu bar.
    item->setParent(parent() ? parent() : this);
    add(item);
}

QList<QObject *> TMainMenu::layoutChildren() const
{
    QList<QObject *> children;
    for (TMenuItem *item : items())
        children.append(item);
    return children;
}
