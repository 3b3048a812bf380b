#include "mainmenu.h"

TMainMenu::TMainMenu(QWidget *parent)
    : QMenuBar(parent)
    , tk::MenuEntries(this)
{
}

QObject *TMainMenu::entryOwner() const
{
    return parent() ? parent() : const_cast<TMainMenu *>(this);
}
