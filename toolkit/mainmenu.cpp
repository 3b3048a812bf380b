/*
 * Lets MenuEntries take the menu bar's own actions as entries, owned by the bar's parent.
 */
#include "mainmenu.h"

TMainMenu::TMainMenu(QWidget *parent)
    : QMenuBar(parent)
{
}

QWidget *TMainMenu::entryWidget() const
{
    return const_cast<TMainMenu *>(this);
}

QObject *TMainMenu::entryOwner() const
{
    return parent() ? parent() : const_cast<TMainMenu *>(this);
}
