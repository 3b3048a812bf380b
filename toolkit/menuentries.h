#pragma once

#include "toolkit/layout/layoutcontainer.h"

#include <QList>

class QObject;
class QWidget;
class TMenuItem;

namespace tk {

// The entries of a menu bar, a popup menu or a menu item's sub-menu, in order, each a
// TMenuItem: the menu widget's actions that are menu items. A stored layout lists them as the menu's children.
class MenuEntries : public LayoutContainer
{
public:
    int count() const;
    TMenuItem *item(int index) const;
    // All entries at once, in order: for walks over many, where count() and item() would each
    // gather them again.
    QList<TMenuItem *> items() const;
    // The first entry captioned caption (exactly, '&' included), or none: for a look for one
    // entry among many, without gathering them all.
    TMenuItem *itemCaptioned(const QString &caption) const;
    // Whether any entry is captioned caption. The entries are looked at from the last one, where
    // the highlights of a board, painting group by group, find the item of their group.
    bool holdsItemCaptioned(const QString &caption) const;
    // Puts item at index among the entries (at the end when index is out of range).
    void insert(int index, TMenuItem *item);
    void add(TMenuItem *item) { insert(-1, item); }

    // Menu items are made on the component that owns the entries; anything else is no entry.
    QObject *layoutChildParent(const QMetaObject &childClass) const override;
    void addLayoutChild(QObject *child) override;
    QList<QObject *> layoutChildren() const override;

protected:
    MenuEntries() = default;
    // The menu widget whose actions the entries are; none while a menu item has no sub-items.
    virtual QWidget *entryWidget() const = 0;
    // The same, made when it is missing, for the first entry to be inserted.
    virtual QWidget *makeEntryWidget() { return entryWidget(); }
    // The component that owns the entries a stored layout gives the menu.
    virtual QObject *entryOwner() const = 0;
};

} // namespace tk
