#pragma once

#include "setupctrls/setupprogram.h"

// The Settings program: its main form TMainForm from the bundled layout ":/mainform.json", with
// the program icon; MainForm refers to the form while it runs.
SetupProgram settingsProgram();

// One line on what Settings does, for its About box and its --help.
QString settingsDescription();
