/*
 * Parses the command line for Settings and, unless the parse says to stop, builds and runs the
 * program.
 */
#include "programcommandline.h"
#include "settingsprogram.h"

int main(int argc, char **argv)
{
    ProgramCommandLine commandLine(QStringLiteral("Settings"), settingsDescription());
    const ProgramCommandLine::Outcome outcome = commandLine.parse(argc, argv);
    if (!outcome.run)
        return outcome.report();
    return settingsProgram().exec(argc, argv);
}
