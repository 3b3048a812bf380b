#include "helpdocument.h"

#include "codepage1252.h"

#include <QCoreApplication>

namespace {

const QLatin1String kCrLf("\r\n");

const char kHexDigits[] = "0123456789abcdef";

// A sentence of the document, translated: escaped like a name, but an em dash is written as
// the control word RTF readers know.
QString prose(const QString &text)
{
    const QStringList parts = text.split(QChar(0x2014));
    QStringList escaped;
    for (const QString &part : parts)
        escaped << RtfEscaped(part);
    return escaped.join(QLatin1String("\\emdash "));
}

// The bold, coloured words that open a paragraph about one kind of circle.
QString headword(int colour, const QString &text)
{
    return QStringLiteral("{\\cf%1\\fs24\\b %2}").arg(colour).arg(prose(text));
}

// Words in a kind's colour inside a sentence.
QString coloured(int colour, const QString &text)
{
    return QStringLiteral("{\\cf%1 %2}").arg(colour).arg(prose(text));
}

} // namespace

QString RtfEscaped(const QString &text)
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
            result.append(QLatin1Char(kHexDigits[byte >> 4]));
            result.append(QLatin1Char(kHexDigits[byte & 0xF]));
        } else {
            // \u takes a signed 16-bit number; surrogate pairs go as two of them.
            result.append(QStringLiteral("\\u%1?").arg(int(qint16(unit))));
        }
    }
    return result;
}

QString HelpDocumentText(const HelpDocumentInputs &in)
{
    const QString company = RtfEscaped(in.companyName);
    const QString card = RtfEscaped(in.cardName);

    QString text;
    text += QLatin1String("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"
                          "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
                          "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;"
                          "\\red64\\green64\\blue255;\\red255\\green64\\blue64;}"
                          "\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0");
    text += kCrLf;
    text += QLatin1String("{\\b ");
    text += prose(in.bSeries ? QCoreApplication::translate("HelpDocument", "%1 %2 Series Settings Program")
                             : QCoreApplication::translate("HelpDocument", "%1 %2 Settings Program"))
                .arg(company, card);
    text += QLatin1String("}\\par\\par\\fs24");
    text += kCrLf;
    text += prose(QCoreApplication::translate("HelpDocument",
                                              "This program will help you configure the option jumpers and settings "
                                              "associated with this product. You should have the product in-hand "
                                              "when first using this program."));
    text += QLatin1String("\\par\\par");
    text += kCrLf;
    text += prose(QCoreApplication::translate("HelpDocument", "%1 provide information on configuring jumpers and "
                                                              "switches."))
                .arg(headword(1, QCoreApplication::translate("HelpDocument", "Yellow circles")));
    text += QLatin1String("\\par\\par");
    text += kCrLf;
    text += prose(QCoreApplication::translate("HelpDocument", "%1 are informational only. They provide information "
                                                              "on standard and optional features of the product "
                                                              "family."))
                .arg(headword(2, QCoreApplication::translate("HelpDocument", "Blue circles")));
    text += QLatin1String("\\par\\par");
    text += kCrLf;
    text += prose(QCoreApplication::translate("HelpDocument", "%1 handle calibration and types of configuration "
                                                              "that require actually controlling the hardware "
                                                              "device. Run this settings program again once the "
                                                              "card is installed."))
                .arg(headword(3, QCoreApplication::translate("HelpDocument", "Red circles")));
    text += QLatin1Char(' ');
    text += prose(QCoreApplication::translate("HelpDocument", "Repeat the %1 (using the same settings) to configure "
                                                              "this program, then perform the %2."))
                .arg(coloured(1, QCoreApplication::translate("HelpDocument", "setup circles")),
                     coloured(3, QCoreApplication::translate("HelpDocument", "calibration circles")));
    text += QLatin1String("\\par\\par");
    text += kCrLf;
    text += prose(QCoreApplication::translate("HelpDocument", "Mouse over the highlight circles to see configuration "
                                                              "or information popups for %1, %2, and %3. Click a "
                                                              "highlight circle to make its popup remain on-screen."))
                .arg(coloured(1, QCoreApplication::translate("HelpDocument", "setup")),
                     coloured(2, QCoreApplication::translate("HelpDocument", "features")),
                     coloured(3, QCoreApplication::translate("HelpDocument", "calibration")));
    text += QLatin1Char(' ');
    text += prose(QCoreApplication::translate("HelpDocument", "You can have all or as many of these popups onscreen "
                                                              "at the same time as you desire."));
    text += QLatin1String("\\par\\par");
    text += kCrLf;
    if (in.multiPort) {
        text += QLatin1String("{\\fs32\\b ") + prose(QCoreApplication::translate("HelpDocument", "Note:"))
            + QLatin1String("} ");
        text += prose(QCoreApplication::translate("HelpDocument", "Make sure to set the jumpers for each option "
                                                                  "group — the configuration options for each port "
                                                                  "are handled identically; this program only shows "
                                                                  "the setup once, but you need to perform this setup "
                                                                  "for each group of options on your device."));
        text += QLatin1String("\\par\\par");
        text += kCrLf;
    }
    if (in.listsCards) {
        // The File menu's command as the supporter captions it.
        const QString command =
            prose(QCoreApplication::translate("TSetupSupporter", "Display %1 Cards Installed")).arg(card);
        text += prose(QCoreApplication::translate("HelpDocument", "To see a list of %1 cards installed, click \"%2\" "
                                                                  "under the File menu."))
                    .arg(card, command);
        text += QLatin1String("\\par\\par");
        text += kCrLf;
    }
    text += QLatin1Char('}');
    return text;
}
