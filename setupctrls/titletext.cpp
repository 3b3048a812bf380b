/*
 * Two text helpers for titles: one drops accelerator marks, the other keeps only the characters
 * that an ASCII identifier allows.
 */
#include "titletext.h"

namespace {

bool isIdentifierStart(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
}

bool isIdentifierPart(QChar c)
{
    const ushort u = c.unicode();
    return isIdentifierStart(c) || (u >= '0' && u <= '9');
}

} // namespace

QString StripAmpersands(const QString &text)
{
    QString result = text;
    result.remove(QLatin1Char('&'));
    return result;
}

QString MakeIdentifier(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // Until something is kept, only a letter or '_' may start the result, and digits count
        // only after that: "3rd Item" gives "rdItem".
        if (result.isEmpty() ? isIdentifierStart(c) : isIdentifierPart(c))
            result.append(c);
    }
    return result;
}
