#include "setupcontrols.h"

#include "boardhighlight.h"
#include "boardimage.h"
#include "button.h"
#include "classregistry.h"
#include "combobox.h"
#include "highlightaccessible.h"
#include "label.h"
#include "listbox.h"
#include "mainmenu.h"
#include "menuitem.h"
#include "popupmenu.h"
#include "radiopanel.h"
#include "setupsupporter.h"

void registerSetupControls()
{
    tk::ClassRegistry::registerClass<TBoardImage>();
    tk::ClassRegistry::registerClass<TBoardHighlight>();
    tk::ClassRegistry::registerClass<TRadioPanel>();
    tk::ClassRegistry::registerClass<TSetupSupporter>();
    tk::ClassRegistry::registerClass<TMainMenu>();
    tk::ClassRegistry::registerClass<TMenuItem>();
    tk::ClassRegistry::registerClass<TPopupMenu>();
    tk::ClassRegistry::registerClass<TListBox>();
    tk::ClassRegistry::registerClass<TButton>();
    tk::ClassRegistry::registerClass<TLabel>();
    tk::ClassRegistry::registerClass<TComboBox>();
    // Screen readers meet the board's controls as buttons, a graphic and dialogs.
    installSetupControlsAccessibility();
}
