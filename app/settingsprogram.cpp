#include "settingsprogram.h"

#include "application.h"
#include "graphicformats.h"
#include "messagebox.h"
#include "setupcontrols.h"
#include "template.h"
#include "toolkiterror.h"

#include <QIcon>

#include <cstdio>
#include <memory>

void registerSettingsClasses()
{
    // The main form's layout carries a JPEG picture: its reader must be there first.
    tk::registerJpegFormat();
    registerSetupControls();
    registerMainFormClass();
}

int runSettings(const QString &layoutPath)
{
    registerSettingsClasses();
    std::unique_ptr<TMainForm> form;
    try {
        form.reset(TMainForm::create(layoutPath));
    } catch (const tk::ToolkitError &error) {
        std::fprintf(stderr, "Settings: %s\n", error.what());
        tk::showErrorReport(error.message());
        return 1;
    }
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/mainicon.ico")));
    MainForm = form.get();
    tk::Application::setMainForm(form.get());
    form->showAsDesigned();
    const int status = QApplication::exec();
    tk::Application::setMainForm(nullptr);
    form.reset();
    return status;
}
