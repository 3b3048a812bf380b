/*
 * Converts between code page 1252 bytes and UTF-16 with one 32-entry table for bytes 0x80 to 0x9F;
 * every other byte maps to the code point of equal value, both ways.
 */
#include "codepage1252.h"

namespace tk {

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page equals ISO 8859-1.
constexpr char16_t HighControls[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

} // namespace

char16_t cp1252ToUnicode(uchar byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return HighControls[byte - 0x80];
    return byte;
}

int unicodeToCp1252(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    // Only units outside both plain ranges reach this reverse search, and U+FFFD entries are
    // passed over so no unused byte is ever produced.
    for (int i = 0; i < 32; ++i) {
        if (HighControls[i] == unit && unit != 0xFFFD)
            return 0x80 + i;
    }
    return -1;
}

} // namespace tk
