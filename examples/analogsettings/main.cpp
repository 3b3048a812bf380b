/*
 * Parses the options before anything else. On help or an error it prints the texts and exits with
 * the parsed status. Otherwise it runs the setup program and applies the options to the reader of
 * each TAnalogForm that becomes its main form.
 */
#include "examples/analogsettings/analogform.h"
#include "examples/analogsettings/analogoptions.h"

#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const AnalogOptions::Parsed parsed = AnalogOptions::parse(arguments);
    if (!parsed.run) {
        std::fputs(parsed.output.toLocal8Bit().constData(), stdout);
        std::fputs(parsed.error.toLocal8Bit().constData(), stderr);
        return parsed.status;
    }

    SetupProgram program = analogSettingsProgram();
    const AnalogOptions options = parsed.options;
    // The options are captured by value, so each new main form gets the same options.
    program.setMainFormChanged([options](tk::LayoutMainWindow *form) {
        if (auto *analog = qobject_cast<TAnalogForm *>(form))
            options.applyTo(analog->reader());
    });
    return program.exec(argc, argv);
}
