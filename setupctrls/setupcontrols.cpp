/*
 * Registers the kit's own controls and the toolkit's menu, list, button, label, combo box, memo
 * and panel classes with the class registry, so that a stored layout naming any of them can be
 * built. It then installs accessibility for the board's controls.
 */
#include "setupcontrols.h"

#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/highlightaccessible.h"
#include "setupctrls/radiopanel.h"
#include "setupctrls/setupsupporter.h"
#include "toolkit/button.h"
#include "toolkit/layout/classregistry.h"
#include "toolkit/combobox.h"
#include "toolkit/label.h"
#include "toolkit/listbox.h"
#include "toolkit/mainmenu.h"
#include "toolkit/memo.h"
#include "toolkit/menuitem.h"
#include "toolkit/panel.h"
#include "toolkit/popupmenu.h"

void registerSetupControls()
{
    // The board's own component classes come first, then the toolkit classes their layouts also
    // use.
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
    tk::ClassRegistry::registerClass<TMemo>();
    tk::ClassRegistry::registerClass<TPanel>();
    // Screen readers meet the board's controls as buttons, a graphic and dialogs.
    installSetupControlsAccessibility();
}
