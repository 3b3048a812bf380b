#include "setupsupporter.h"

TSetupSupporter::TSetupSupporter(QObject *owner)
    : QObject(owner)
{
}

void TSetupSupporter::StartUp()
{
    // The title line, the help and support windows and the timer that opens help come with
    // the supporter's windows; until then the start sequence has nothing to build.
}
