#include "helpdocument.h"

#include "setupctrls/highlightkinds.h"
#include "toolkit/codecs/codepage1252.h"

#include <QCoreApplication>

namespace {

const QLatin1String CrLf("\r\n");

const char HexDigits[] = "0123456789abcdef";

// What goes before item i of a list of count in running text: "A, B, and C", "A and B".
QString listSeparator(size_t i, size_t count)
{
    if (i == 0)
        return QString();
    if (i + 1 < count)
        return QCoreApplication::translate("HelpDocument", ", ", "between items of a list");
    return count > 2 ? QCoreApplication::translate("HelpDocument", ", and ", "before the last of three or more items")
                     : QCoreApplication::translate("HelpDocument", " and ", "between two items");
}

// Text of the program's own, maybe translated: it may hold RTF groups such as {\cf1 ...}, which stay
// as they are, while what is not ASCII is written the way names are, and an em dash as the
// control word RTF readers know.
QString rtfText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() == 0x2014)
            result += QLatin1String("\\emdash ");
        else if (c.unicode() < 0x80)
            result += c;
        else
            result += rtfEscaped(QString(c));
    }
    return result;
}

QString kindText(const char *source)
{
    return rtfText(QCoreApplication::translate(HighlightKindsContext, source));
}

} // namespace

QString rtfEscaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == '\\' || unit == '{' || unit == '}') {
            result.append(QLatin1Char('\\'));
            result.append(c);
        } else if (unit < 0x80) {
            result.append(c);
        } else if (const int byte = tk::unicodeToCp1252(unit); byte >= 0) {
            result.append(QLatin1String("\\'"));
            result.append(QLatin1Char(HexDigits[byte >> 4]));
            result.append(QLatin1Char(HexDigits[byte & 0xF]));
        } else {
            // \u takes a signed 16-bit number; surrogate pairs go as two of them.
            result.append(QStringLiteral("\\u%1?").arg(int(qint16(unit))));
        }
    }
    return result;
}

QString helpDocumentText(const HelpDocumentInputs &in)
{
    const QString company = rtfEscaped(in.companyName);
    const QString card = rtfEscaped(in.cardName);

    const std::vector<HighlightKind> &kinds = highlightKinds();
    QString text;
    text += QLatin1String("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"
                          "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
                          "{\\colortbl\\red64\\green64\\blue64;");
    for (const HighlightKind &kind : kinds) {
        const ShadeColor &c = kind.helpColor;
        text += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red).arg(c.green).arg(c.blue);
    }
    text += QLatin1String("}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0");
    text += CrLf;
    text += QLatin1String("{\\b ");
    const QString title = in.bSeries ? QCoreApplication::translate("HelpDocument", "%1 %2 Series Settings Program")
                                     : QCoreApplication::translate("HelpDocument", "%1 %2 Settings Program");
    text += rtfText(title).arg(company, card);
    text += QLatin1String("}\\par\\par\\fs24");
    text += CrLf;
    text += rtfText(QCoreApplication::translate("HelpDocument",
                                                "This program will help you configure the option jumpers and settings "
                                                "associated with this product. You should have the product in-hand "
                                                "when first using this program."));
    text += QLatin1String("\\par\\par");
    text += CrLf;
    // One paragraph per kind, in its colour, and the kinds' words listed in their colours.
    QString words;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const QString colour = QStringLiteral("\\cf%1").arg(i + 1);
        text += QStringLiteral("{%1\\fs24\\b %2} %3\\par\\par")
                    .arg(colour, kindText(kinds[i].helpLead), kindText(kinds[i].helpText));
        text += CrLf;
        words += listSeparator(i, kinds.size());
        words += QStringLiteral("{%1 %2}").arg(colour, kindText(kinds[i].helpWord));
    }
    text += rtfText(QCoreApplication::translate("HelpDocument",
                                                "Mouse over the highlight circles to see configuration or information "
                                                "popups for %1. Click a highlight circle to make its popup remain "
                                                "on-screen."))
                .arg(words);
    text += QLatin1Char(' ');
    text += rtfText(QCoreApplication::translate("HelpDocument", "You can have all or as many of these popups onscreen "
                                                                "at the same time as you desire."));
    text += QLatin1String("\\par\\par");
    text += CrLf;
    if (in.multiPort) {
        text += QLatin1String("{\\fs32\\b ") + rtfText(QCoreApplication::translate("HelpDocument", "Note:"))
            + QLatin1String("} ");
        // The em dash becomes \emdash and a space; the space after it is the sentence's own.
        text += rtfText(QCoreApplication::translate("HelpDocument",
                                                    "Make sure to set the jumpers for each option group — the "
                                                    "configuration options for each port are handled identically; "
                                                    "this program only shows the setup once, but you need to perform "
                                                    "this setup for each group of options on your device."));
        text += QLatin1String("\\par\\par");
        text += CrLf;
    }
    if (in.listsCards) {
        // The File menu's command as the supporter captions it.
        const QString command =
            rtfText(QCoreApplication::translate("TSetupSupporter", "Display %1 Cards Installed")).arg(card);
        text += rtfText(QCoreApplication::translate("HelpDocument", "To see a list of %1 cards installed, click "
                                                                    "\"%2\" under the File menu."))
                    .arg(card, command);
        text += QLatin1String("\\par\\par");
        text += CrLf;
    }
    text += QLatin1Char('}');
    return text;
}
