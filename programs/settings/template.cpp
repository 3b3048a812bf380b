/*
 * Binds the Settings main window's members to the components its layout created, each looked up by
 * object name, and forwards its three menu handlers to the kit form's shared handlers.
 */
#include "template.h"

#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/radiopanel.h"
#include "setupctrls/setupsupporter.h"
#include "toolkit/componentnames.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"

// A QPointer, so it reads null once the form is destroyed.
QPointer<TMainForm> MainForm;

void TMainForm::loaded()
{
    // Each lookup uses the name the layout gives the component, so renaming one in the layout
    // needs the same name here.
    BoardImage1 = tk::findComponent<TBoardImage>(this, QStringLiteral("BoardImage1"));
    HeaderHighlight1 = tk::findComponent<TBoardHighlight>(this, QStringLiteral("HeaderHighlight1"));
    HeaderHighlight2 = tk::findComponent<TBoardHighlight>(this, QStringLiteral("HeaderHighlight2"));
    HeaderHighlight3 = tk::findComponent<TBoardHighlight>(this, QStringLiteral("HeaderHighlight3"));
    infoPanel = tk::findComponent<TRadioPanel>(this, QStringLiteral("infoPanel"));
    MainMenu1 = tk::findComponent<TMainMenu>(this, QStringLiteral("MainMenu1"));
    File1 = tk::findComponent<TMenuItem>(this, QStringLiteral("File1"));
    Exit2 = tk::findComponent<TMenuItem>(this, QStringLiteral("Exit2"));
    Help1 = tk::findComponent<TMenuItem>(this, QStringLiteral("Help1"));
    Howtousethisprogram1 = tk::findComponent<TMenuItem>(this, QStringLiteral("Howtousethisprogram1"));
    TechnicalSupport1 = tk::findComponent<TMenuItem>(this, QStringLiteral("TechnicalSupport1"));
    SetSup = tk::findComponent<TSetupSupporter>(this, QStringLiteral("SetSup"));
}

void TMainForm::Exit2Click(QObject *sender)
{
    // ExitClick and the other two are the kit form's; these wrappers only give the layout's bound
    // names a slot.
    ExitClick(sender);
}

void TMainForm::Howtousethisprogram1Click(QObject *sender)
{
    HowToUseClick(sender);
}

void TMainForm::TechnicalSupport1Click(QObject *sender)
{
    TechnicalSupportClick(sender);
}
