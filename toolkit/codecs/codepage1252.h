#pragma once

#include <QtGlobal>

namespace tk {

// Windows code page 1252, the ANSI code page of the texts the kit carries. Its bytes 0x80 to
// 0x9F hold typographic characters (dashes, quotes, the euro sign); five of them are unused.

// The character of one byte; an unused byte gives U+FFFD.
char16_t cp1252ToUnicode(uchar byte);

// The byte of one UTF-16 unit, or -1 when the code page has no such character.
int unicodeToCp1252(char16_t unit);

} // namespace tk
