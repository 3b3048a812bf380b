#pragma once

#include <QString>

// What the help document is composed from: the supporter's texts and switches.
struct HelpDocumentInputs
{
    QString companyName;
    QString cardName;  // CardNameB when UseCardNameB is set, otherwise CardNameA
    bool bSeries = true;
    bool multiPort = false;
    bool listsCards = false;  // OnGetCardString is assigned
};

// The help window's instructions as an RTF document in code page 1252. The names are escaped
// (rtfEscaped), so a name cannot change the document's structure; plain ASCII names without
// braces or backslashes are put in unchanged.
QString helpDocumentText(const HelpDocumentInputs &in);

// A text made safe to stand as text inside an RTF document: '\', '{' and '}' get a backslash,
// characters of code page 1252 above 0x7F become \'hh and all others \uN followed by '?', the
// one fallback character that the document's \uc1 tells readers to skip.
QString rtfEscaped(const QString &text);
