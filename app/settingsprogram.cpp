#include "settingsprogram.h"

#include "app/template.h"

SetupProgram settingsProgram()
{
    SetupProgram program = SetupProgram::forForm<TMainForm>(
        QStringLiteral("Settings"), QStringLiteral(":/mainform.json"), QStringLiteral(":/mainicon.ico"));
    program.setMainFormChanged([](tk::LayoutMainWindow *form) { MainForm = qobject_cast<TMainForm *>(form); });
    return program;
}
