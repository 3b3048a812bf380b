#include "menuitem.h"

#include <QMenu>

TMenuItem::TMenuItem(QObject *owner)
    : QAction(owner)
{
    connect(this, &QAction::triggered, this, [this] {
        // Qt toggles a checkable action by itself; the mark belongs to the program.
        QAction::setChecked(m_marked);
        click();
    });
}

TMenuItem::~TMenuItem()
{
    delete m_subMenu;
}

void TMenuItem::setMarked(bool marked)
{
    m_marked = marked;
    setCheckable(marked);
    QAction::setChecked(marked);
}

QList<QPointer<TMenuItem>> TMenuItem::liveItems() const
{
    QList<QPointer<TMenuItem>> items;
    for (const auto &item : m_items) {
        if (item)
            items.append(item);
    }
    return items;
}

int TMenuItem::count() const
{
    return int(liveItems().size());
}

TMenuItem *TMenuItem::item(int index) const
{
    const auto items = liveItems();
    return index >= 0 && index < items.size() ? items[index].data() : nullptr;
}

void TMenuItem::insert(int index, TMenuItem *item)
{
    if (!item || item == this)
        return;
    m_items = liveItems();
    if (!m_subMenu) {
        m_subMenu = new QMenu;
        m_subMenu->setTitle(text());
        setMenu(m_subMenu);
    }
    if (index < 0 || index >= m_items.size()) {
        m_items.append(item);
        m_subMenu->addAction(item);
    } else {
        m_subMenu->insertAction(m_items[index], item);
        m_items.insert(index, item);
    }
}

void TMenuItem::click()
{
    if (m_onClick)
        m_onClick(this);
}

void TMenuItem::addLayoutChild(QObject *child)
{
    auto *item = qobject_cast<TMenuItem *>(child);
    if (!item)
        return;
    // Items belong to the form that owns this one, not to the menu that shows them.
    item->setParent(parent() ? parent() : this);
    add(item);
}

QList<QObject *> TMenuItem::layoutChildren() const
{
    QList<QObject *> children;
    for (const auto &item : liveItems())
        children.append(item.data());
    return children;
}
