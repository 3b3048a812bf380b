#pragma once

#include "setupctrls/setupprogram.h"

#include <QList>

// Every card program of the build (settings_add_card_program), in the order they were added:
// what the tools that need every program's classes (Setup Designer, the lister of layout texts,
// the random UI walk) take them from. The kit only declares it; the CMake call
// settings_link_card_programs defines it in the target that uses it.
QList<SetupProgram> everyCardProgram();
