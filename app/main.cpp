#include "programcommandline.h"
#include "settingsprogram.h"

int main(int argc, char **argv)
{
    ProgramCommandLine commandLine(QStringLiteral("Settings"),
                                   QStringLiteral("Shows how to set up an NVD-3072 digital input card: its jumpers, "
                                                  "switches and connectors on a photograph of the card."));
    const ProgramCommandLine::Outcome outcome = commandLine.parse(argc, argv);
    if (!outcome.run)
        return outcome.report();
    return settingsProgram().exec(argc, argv);
}
