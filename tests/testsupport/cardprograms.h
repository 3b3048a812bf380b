#pragma once

#include "setupctrls/setupprogram.h"

#include <QList>

// Every card program the build makes (settings_add_card_program), in the order they were
// added; the target that uses this calls settings_link_card_programs, which defines it.
QList<SetupProgram> everyCardProgram();
