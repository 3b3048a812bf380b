#pragma once

#include <QSettings>

#include <memory>

// The running card program's own settings, where the platform keeps a program's settings: its
// name, under its organisation when it has one (~/.config/Varnel/Settings.conf). None when
// the application has no name yet.
std::unique_ptr<QSettings> openProgramSettings();
