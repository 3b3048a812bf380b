/*
 * Keeps the program's check mark apart from QAction's checked state and makes a sub-menu on demand
 * to hold sub-items.
 */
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
    // The sub-menu is made without a parent, so the item deletes it.
    delete m_subMenu;
}

void TMenuItem::setMarked(bool marked)
{
    m_marked = marked;
    // Only a marked item is checkable, so an unmarked one shows no check box.
    setCheckable(marked);
    QAction::setChecked(marked);
}

QWidget *TMenuItem::entryWidget() const
{
    return m_subMenu;
}

QWidget *TMenuItem::makeEntryWidget()
{
    if (!m_subMenu) {
        m_subMenu = new QMenu;
        // The sub-menu takes the caption the item has when it is made.
        m_subMenu->setTitle(text());
        // Makes choosing the item open the sub-menu.
        setMenu(m_subMenu);
    }
    return m_subMenu;
}

QMenu *TMenuItem::subMenu()
{
    makeEntryWidget();
    return m_subMenu;
}

QObject *TMenuItem::entryOwner() const
{
    // With no parent, the item owns its sub-items itself.
    return parent() ? parent() : const_cast<TMenuItem *>(this);
}

void TMenuItem::click()
{
    if (m_onClick)
        m_onClick(this);
}
