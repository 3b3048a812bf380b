/*
 * Parses the command line first and returns the parse's report when it says not to run. Otherwise
 * it applies the options to the reader of each main form that is a TAnalogForm, whenever the
 * program reports a new main form.
 */
#include "programs/analogsettings/analogform.h"
#include "programs/analogsettings/analogoptions.h"

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const AnalogOptions::Parsed parsed = AnalogOptions::parse(arguments);
    if (!parsed.run)
        return parsed.report();

    SetupProgram program = analogSettingsProgram();
    program.setApplicationId(QStringLiteral(SETTINGS_APPLICATION_ID));
    program.setOrganization(QStringLiteral(SETTINGS_ORGANIZATION));
    const AnalogOptions options = parsed.options;
    program.setMainFormChanged([options](tk::LayoutMainWindow *form) {
        if (auto *analog = qobject_cast<TAnalogForm *>(form))
            options.applyTo(analog->reader());
    });
    return program.exec(argc, argv);
}
