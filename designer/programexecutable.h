#pragma once

#include <QString>

// The built card program a layout belongs to, so that Form > Run starts the program's own code
// with the edited layout. The user's choice for a layout is remembered; without one, the program
// is looked for beside the layout's project: a folder whose CMakeLists.txt makes the program
// with settings_add_card_program(<Name> ...) and its build in build/ (a project of its own), or
// the source tree's build/programs/<folder>/ (a program in a Settings source tree).
class ProgramExecutable
{
public:
    // The executable for the layout at layoutPath; empty when none is known.
    static QString forLayout(const QString &layoutPath);
    // The program's name that the layout's project names; empty when it names none.
    static QString projectProgramName(const QString &layoutPath);
    // Remembers the user's choice for the layout (empty forgets it).
    static void remember(const QString &layoutPath, const QString &executable);
    static QString remembered(const QString &layoutPath);
};
