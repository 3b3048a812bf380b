#pragma once

#include <QLocale>
#include <QStringList>

// Puts the program's texts into the language the user runs it in: the first of QLocale's UI
// languages (from LANGUAGE, else LC_ALL, LC_MESSAGES or LANG) that has translations. The kit
// and each program embed theirs as resources :/translations/<domain>_<language>.qm; Qt's own
// for its standard buttons and dialogs (qtbase_<language>.qm) come from the system's Qt
// translations folder when it has them. English is the source text and needs none. Call it
// once the application object exists and before any window is made; the translators belong to
// the application object. Returns the files it installed.
QStringList installProgramTranslations(const QLocale &locale = QLocale());

// Where the embedded translations are.
QString embeddedTranslationsFolder();
