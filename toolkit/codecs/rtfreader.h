#pragma once

#include <QByteArray>

class QTextDocument;

namespace tk {

// Reads a Rich Text Format document into document, replacing what it held. It keeps what the
// kit's documents use: fonts from the font table (\fN, \deffN), sizes (\fsN), bold, italic,
// underline and strike-out, foreground and background colours from the colour table, paragraph
// breaks and alignment, line breaks, tabs, the typographic characters (\emdash, \bullet, quotes
// and the like) and \uN characters with their fallbacks skipped as \ucN says. Bytes, written as
// \'hh or as they are, are read in the code page of the current font (its \cpgN, or the one its
// \fcharsetN stands for) and otherwise in the document's (\ansicpg, 1252 by default); in a
// double-byte code page a lead byte given as \'hh takes the next plain character as its trail
// byte. Hidden text (\v) is left out. Destinations it has no use for (\info, \stylesheet,
// \pict, anything marked \*) are skipped.
//
// Damaged or hostile input is read as far as it makes sense, never with a crash or a hang:
// unbalanced braces, missing header, cut-off escapes, NUL bytes and absurd numbers are
// tolerated, groups nested deeper than a fixed limit are read as if they were flat, and the
// time taken grows linearly with the input. A null document is left alone.
void readRtf(const QByteArray &rtf, QTextDocument *document);

} // namespace tk
