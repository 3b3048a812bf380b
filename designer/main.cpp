#include "designer/designerclasses.h"
#include "designer/designerwindow.h"
#include "designer/recentfiles.h"
#include "setupctrls/cardprogramregistry.h"
#include "setupctrls/programtranslations.h"
#include "toolkit/application.h"
#include "toolkit/layout/classregistry.h"

#include <QCommandLineParser>

int main(int argc, char **argv)
{
    tk::Application app(argc, argv);
    // A plain application name, as the settings file and a screen reader take it; the name with
    // its space is the one the user reads.
    tk::Application::setOrganizationName(QStringLiteral("Settings"));
    tk::Application::setApplicationName(QStringLiteral("SetupDesigner"));
    tk::Application::setApplicationDisplayName(QStringLiteral("Setup Designer"));
    RecentFiles::adoptFrom(QStringLiteral("Setup Designer"));
    installProgramTranslations();
    registerDesignerClasses();
    // The card programs built with the designer: their forms run with their own code.
    for (const SetupProgram &program : everyCardProgram())
        program.registerClasses();

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Setup Designer, the visual editor of the kit's stored layouts."));
    options.addHelpOption();
    options.addPositionalArgument(QStringLiteral("layout"), QStringLiteral("The layout to open (a .json file)."));
    options.process(app);

    DesignerWindow window;
    window.show();
    const QStringList layouts = options.positionalArguments();
    if (!layouts.isEmpty())
        window.openLayout(layouts.first());
    return tk::Application::exec();
}
