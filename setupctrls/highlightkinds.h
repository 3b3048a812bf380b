#pragma once

#include "setupctrls/highlighttype.h"
#include "setupctrls/shadering.h"

#include <QString>

#include <vector>

// Everything the kit says about one kind of highlight, in one row: how it is shaded, which
// category menu lists it, and how the help document explains it. A new kind is a value of
// THighlightType and a row in highlightKinds(); tst_highlightkinds checks that the rows agree
// with one another.
struct HighlightKind
{
    THighlightType type;

    // The looks: the tint and how much of it the idle, hot and lit images mix in.
    ShadeColor color;
    float idleStrength;
    float hotStrength;
    float litStrength;

    // The category menu: its caption, the stem its generated item names are numbered after,
    // and its place on the menu bar among the categories (0 leftmost); all of them stand
    // before "&Help".
    const char *menuCaption;
    const char *menuNameStem;
    int menuOrder;

    // The help document: the kind's colour in the document's colour table, the paragraph that
    // explains it (a bold lead such as "Yellow circles", then the rest of the sentence, which
    // may colour words with \cfN, N being a row's place from 1), and the word that stands for
    // the kind in the document's closing list.
    ShadeColor helpColor;
    const char *helpLead;
    const char *helpText;
    const char *helpWord;
};

// The translation context of the kinds' texts (captions and the help document's words).
inline constexpr char HighlightKindsContext[] = "HighlightKinds";

// The kind's category menu caption in the language the program runs in.
QString translatedMenuCaption(const HighlightKind &kind);

// Every kind, in the order the help document explains them; a row's place from 1 is its
// colour's number in the document's colour table.
const std::vector<HighlightKind> &highlightKinds();

// The row of type; nullptr for a value outside the kinds.
const HighlightKind *highlightKind(THighlightType type);
