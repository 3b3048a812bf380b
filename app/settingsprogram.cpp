/*
 * Builds the Settings SetupProgram from a factory that reads TMainForm from a layout path, plus
 * its icon, description, class registration and a hook that keeps the global MainForm pointing at
 * the current form. registerSettingsClasses and runSettings each build a fresh program and call
 * it.
 */
#include "settingsprogram.h"

#include "template.h"

#include <QCoreApplication>

QString settingsDescription()
{
    return QCoreApplication::translate("SettingsProgram",
                                       "Shows how to set up an NVD-3072 digital input card: its jumpers, switches and "
                                       "connectors on a photograph of the card.");
}

SetupProgram settingsProgram(const QString &layoutPath)
{
    // TMainForm::create also brings in the resources bundled with this static library.
    SetupProgram program(QStringLiteral("Settings"), layoutPath, [](const QString &path) {
        return std::unique_ptr<tk::LayoutMainWindow>(TMainForm::create(path));
    });
    program.setIconPath(QStringLiteral(":/mainicon.ico"));
    program.setDescription(settingsDescription);
    program.setRegisterClasses(registerMainFormClass);
    // qobject_cast leaves MainForm null when the form given is not a TMainForm.
    program.setMainFormChanged([](tk::LayoutMainWindow *form) { MainForm = qobject_cast<TMainForm *>(form); });
    return program;
}

void registerSettingsClasses()
{
    settingsProgram().registerClasses();
}

int runSettings(const QString &layoutPath)
{
    return settingsProgram(layoutPath).run();
}
