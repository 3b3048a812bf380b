#pragma once

#include "setupprogram.h"

#include <QString>

// The Settings program: its main form TMainForm from the layout at layoutPath, with the
// program icon; MainForm refers to the form while it runs.
SetupProgram settingsProgram(const QString &layoutPath = QStringLiteral(":/mainform.json"));

// The program after its application object exists: registers the picture reader and the
// component classes, creates the main form from its layout, shows it and runs the event loop.
// A layout that cannot be read is shown in the standard error report and gives status 1.
int runSettings(const QString &layoutPath = QStringLiteral(":/mainform.json"));

// One line on what Settings does, for its About box and its --help.
QString settingsDescription();

// Registers what the main form's layout needs: the JPEG reader and the component classes.
void registerSettingsClasses();
