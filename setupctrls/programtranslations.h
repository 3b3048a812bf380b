#pragma once

#include <QLocale>
#include <QStringList>

// Puts the program's texts into the language the user runs it in. English is the programs' own
// language: the first of QLocale's UI languages (from LANGUAGE, else LC_ALL, LC_MESSAGES or
// LANG) that the program speaks wins, English included, so a user who puts English before
// German gets English. The kit and each program embed their translations as resources
// :/translations/<domain>_<language>.qm; Qt's own for its standard buttons and dialogs
// (qtbase_<language>.qm) come from the system's Qt translations folder when it has them. Call
// it once the application object exists and before any window is made; the translators belong
// to the application object. Returns the files it installed: none for English.
QStringList installProgramTranslations(const QLocale &locale = QLocale());

// Where the embedded translations are.
QString embeddedTranslationsFolder();
