#include "helpdocument.h"

#include "setupctrls/highlightkinds.h"
#include "toolkit/codepage1252.h"

namespace {

const QLatin1String CrLf("\r\n");

const char HexDigits[] = "0123456789abcdef";

// What goes before item i of a list of count in running text: "A, B, and C", "A and B".
QLatin1String listSeparator(size_t i, size_t count)
{
    if (i == 0)
        return QLatin1String("");
    if (i + 1 < count)
        return QLatin1String(", ");
    return count > 2 ? QLatin1String(", and ") : QLatin1String(" and ");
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
    text += company;
    text += QLatin1Char(' ');
    text += card;
    if (in.bSeries)
        text += QLatin1String(" Series");
    text += QLatin1String(" Settings Program}\\par\\par\\fs24");
    text += CrLf;
    text += QLatin1String("This program will help you configure the option jumpers and settings associated "
                          "with this product. You should have the product in-hand when first using this "
                          "program.\\par\\par");
    text += CrLf;
    // One paragraph per kind, in its colour, and the kinds' words listed in their colours.
    QString words;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const QString colour = QStringLiteral("\\cf%1").arg(i + 1);
        text += QStringLiteral("{%1\\fs24\\b %2} %3\\par\\par")
                    .arg(colour, QLatin1String(kinds[i].helpLead), QLatin1String(kinds[i].helpText));
        text += CrLf;
        words += listSeparator(i, kinds.size());
        words += QStringLiteral("{%1 %2}").arg(colour, QLatin1String(kinds[i].helpWord));
    }
    text += QLatin1String("Mouse over the highlight circles to see configuration or information popups for ");
    text += words;
    text += QLatin1String(". Click a highlight circle to make its popup remain on-screen. ");
    text += QLatin1String("You can have all or as many of these popups onscreen at the same time as you "
                          "desire.\\par\\par");
    text += CrLf;
    if (in.multiPort) {
        // Two spaces after \emdash: the control word takes one as its delimiter.
        text += QLatin1String("{\\fs32\\b Note:} Make sure to set the jumpers for each option group "
                              "\\emdash  the configuration options for each port are handled identically; ");
        text += QLatin1String("this program only shows the setup once, but you need to perform this setup "
                              "for each group of options on your device.\\par\\par");
        text += CrLf;
    }
    if (in.listsCards) {
        text += QLatin1String("To see a list of ") + card + QLatin1String(" cards installed, click \"Display ")
            + card + QLatin1String(" Cards Installed\" under the File menu.\\par\\par");
        text += CrLf;
    }
    text += QLatin1Char('}');
    return text;
}
