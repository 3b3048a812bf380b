/*
 * Builds the Settings program from its main form type, bundled layout and icon, adds its
 * description, and installs a hook that keeps MainForm pointing at the current form.
 */
#include "settingsprogram.h"

#include "programs/settings/template.h"

#include <QCoreApplication>

QString settingsDescription()
{
    return QCoreApplication::translate("SettingsProgram",
                                       "Shows how to set up an NVD-3072 digital input card: its jumpers, switches and "
                                       "connectors on a photograph of the card.");
}

SetupProgram settingsProgram()
{
    SetupProgram program = SetupProgram::forForm<TMainForm>(
        QStringLiteral("Settings"), QStringLiteral(":/mainform.json"), QStringLiteral(":/mainicon.ico"));
    program.setDescription(settingsDescription);
    // qobject_cast yields null for a form that is not a TMainForm, leaving MainForm null.
    program.setMainFormChanged([](tk::LayoutMainWindow *form) { MainForm = qobject_cast<TMainForm *>(form); });
    return program;
}
