/*
 * Checks the RTF help text shown by the settings programs, and the escaping it relies on.
 * helpDocumentText builds the document from a company name, a card name and three switches: series
 * in the title, the note, and the card-list paragraph. The tests compare its output with fixed RTF
 * and check rtfEscaped character by character. They also read documents back through tk::readRtf
 * into a QTextDocument, to show that names full of RTF syntax stay plain text. techSupportText is
 * checked for where it puts its two inserted strings.
 */
#include "setupctrls/helpdocument.h"
#include "setupctrls/techtext.h"
#include "toolkit/codecs/rtfreader.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

// The font table holds one font and the colour table four colours, so \cf0 to \cf3 pick them. The
// head ends by opening the bold group the title goes into.
const char Head[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
    "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;\\red255\\green64\\blue64;}"
    "\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n{\\b ";

// The paragraphs every document carries. Each ends in \par\par, which leaves an empty paragraph
// after each one.
const char Body[] =
    "This program will help you configure the option jumpers and settings associated with this product. "
    "You should have the product in-hand when first using this program.\\par\\par\r\n"
    "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par\r\n"
    "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and optional "
    "features of the product family.\\par\\par\r\n"
    "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
    "controlling the hardware device. Run this settings program again once the card is installed. "
    "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then perform the "
    "{\\cf3 calibration circles}.\\par\\par\r\n"
    "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, "
    "{\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. "
    "You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par\r\n";

// In the rows below, this follows the body exactly when the multi-port switch is set.
const char Note[] =
    "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration options "
    "for each port are handled identically; this program only shows the setup once, but you need to perform "
    "this setup for each group of options on your device.\\par\\par\r\n";

// The card name appears here twice.
const char CardList[] =
    "To see a list of NVD-3072 cards installed, click \"Display NVD-3072 Cards Installed\" under the File "
    "menu.\\par\\par\r\n";

// Returns the plain text of each paragraph in document order, which is what readRtf made of the
// markup.
QStringList renderedBlocks(const QString &rtf)
{
    QTextDocument document;
    // The name rows' non-ASCII characters come out of the escaping as ASCII escapes, as the
    // escaping rows show, so the Latin-1 conversion loses nothing.
    tk::readRtf(rtf.toLatin1(), &document);
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks << block.text();
    return blocks;
}

} // namespace

class TestHelpDocument : public QObject
{
    Q_OBJECT

private slots:
    void programDocument();
    void switches_data();
    void switches();
    void escaping_data();
    void escaping();
    void namesCannotChangeTheStructure_data();
    void namesCannotChangeTheStructure();
    void supportText();
};

// The document of this program's supporter, written out in full.
void TestHelpDocument::programDocument()
{
    // Series and note switched on and card list off: the title says Series, the note follows the
    // body, and the document closes with the brace that ends the RTF group.
    const QString expected = QString::fromLatin1(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
        "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
        "\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n"
        "{\\b Varnel NVD-3072 Series Settings Program}\\par\\par\\fs24\r\n"
        "This program will help you configure the option jumpers and settings associated with this product. "
        "You should have the product in-hand when first using this program.\\par\\par\r\n"
        "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par\r\n"
        "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and "
        "optional features of the product family.\\par\\par\r\n"
        "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
        "controlling the hardware device. Run this settings program again once the card is installed. Repeat "
        "the {\\cf1 setup circles} (using the same settings) to configure this program, then perform the "
        "{\\cf3 calibration circles}.\\par\\par\r\n"
        "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, "
        "{\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain "
        "on-screen. You can have all or as many of these popups onscreen at the same time as you "
        "desire.\\par\\par\r\n"
        "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration "
        "options for each port are handled identically; this program only shows the setup once, but you need "
        "to perform this setup for each group of options on your device.\\par\\par\r\n"
        "}");
    // The fields run in order: company, card, series, multi-port, card list.
    QCOMPARE(helpDocumentText({"Varnel", "NVD-3072", true, true, false}), expected);
}

void TestHelpDocument::switches_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<bool>("bSeries");
    QTest::addColumn<bool>("multiPort");
    QTest::addColumn<bool>("listsCards");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tail");

    // The title is the company, a space and the card, then "Series" only when that switch is set.
    const QString series = "Varnel NVD-3072 Series Settings Program";
    const QString noSeries = "Varnel NVD-3072 Settings Program";
    const QString body(Body), note(Note), list(CardList);
    QTest::newRow("nothing optional") << "Varnel" << false << false << false << noSeries << body + "}";
    QTest::newRow("series") << "Varnel" << true << false << false << series << body + "}";
    QTest::newRow("note") << "Varnel" << true << true << false << series << body + note + "}";
    QTest::newRow("card list") << "Varnel" << false << false << true << noSeries << body + list + "}";
    QTest::newRow("note before card list") << "Varnel" << true << true << true << series << body + note + list + "}";
    // An empty company still leaves its separating space, so the title begins with a space.
    QTest::newRow("no company name") << "" << true << false << false << " NVD-3072 Series Settings Program"
                                     << body + "}";
}

void TestHelpDocument::switches()
{
    QFETCH(QString, company);
    QFETCH(bool, bSeries);
    QFETCH(bool, multiPort);
    QFETCH(bool, listsCards);
    QFETCH(QString, title);
    QFETCH(QString, tail);

    // The title sits in the bold group that Head opens. Then comes a blank paragraph, and \fs24
    // sets the body to 12 pt, since RTF font sizes count half-points.
    const QString expected = Head + title + "}\\par\\par\\fs24\r\n" + tail;
    QCOMPARE(helpDocumentText({company, "NVD-3072", bSeries, multiPort, listsCards}), expected);
}

void TestHelpDocument::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    // Characters with no meaning in RTF pass through unchanged, quotes and semicolon included.
    QTest::newRow("plain ASCII unchanged") << "NVD-3072 (PCI) & Co. \"x\" ;" << "NVD-3072 (PCI) & Co. \"x\" ;";
    QTest::newRow("braces and backslash") << "a{b}c\\d" << "a\\{b\\}c\\\\d";
    // Latin-1 characters above 127 become \' and two lowercase hex digits: é is 0xE9, so \'e9.
    QTest::newRow("Latin-1") << "Caf\u00e9 \u00a0\u00ff" << "Caf\\'e9 \\'a0\\'ff";
    // Characters that have a Windows-1252 code use that code: the euro sign is 0x80, the em dash
    // 0x97, Š 0x8A.
    QTest::newRow("upper half of 1252") << "\u20ac\u2014\u0160" << "\\'80\\'97\\'8a";
    QTest::newRow("outside 1252") << "\u03a9\u4e2d" << "\\u937?\\u20013?";
    QTest::newRow("above 32767") << "\uff21" << "\\u-223?";
    // Past 16 bits, each UTF-16 unit is escaped on its own: U+1F600 is D83D DE00. That gives 55357
    // minus 65536, which is -10179, and 56832 minus 65536, which is -8704.
    QTest::newRow("surrogate pair") << "\U0001F600" << "\\u-10179?\\u-8704?";
}

void TestHelpDocument::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(rtfEscaped(text), escaped);
}

void TestHelpDocument::namesCannotChangeTheStructure_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("card");

    QTest::newRow("plain") << "Varnel" << "NVD-3072";
    // Names that try to close groups, start new paragraphs and change the font size.
    QTest::newRow("closing brace") << "Varnel}\\par\\fs99{\\b" << "NVD}}}";
    QTest::newRow("opening brace and words") << "{\\*\\x" << "{\\info\\pict";
    // A trailing backslash would otherwise join with whatever text follows the name.
    QTest::newRow("trailing backslash") << "Varnel\\" << "\\";
    QTest::newRow("beyond ASCII") << "Caf\u00e9 \u4e2d\U0001F600" << "N\u2014V";
}

// Whatever the names hold, the rendered document has the same paragraphs, and the names come
// out as they were given.
void TestHelpDocument::namesCannotChangeTheStructure()
{
    QFETCH(QString, company);
    QFETCH(QString, card);

    const QStringList blocks = renderedBlocks(helpDocumentText({company, card, true, true, true}));
    // 17 blocks: the title and its blank, five body paragraphs each with a blank, the note and its
    // blank, the card list and its blank, and the empty block after the last \par. That is 2 + 10
    // + 2 + 2 + 1.
    QCOMPARE(blocks.size(), 17);
    QCOMPARE(blocks[0], company + " " + card + " Series Settings Program");
    // Block 12 is the note, the paragraph after the five body ones.
    QVERIFY(blocks[12].startsWith("Note: "));
    QCOMPARE(blocks[14], "To see a list of " + card + " cards installed, click \"Display " + card
                             + " Cards Installed\" under the File menu.");
    // The final block is the empty one left after the last \par.
    QCOMPARE(blocks[16], QString());
}

void TestHelpDocument::supportText()
{
    // The company name is inserted twice and the contact text once, and the two paragraphs are
    // separated by \r\n\r\n.
    QCOMPARE(techSupportText("Varnel", "from 8 to 5, at 555-0100"),
             QStringLiteral("There are several ways to get technical support. First and fastest is to skim the "
                            "relevant sections of the manual. However, some questions require personal "
                            "assistance, and Varnel stands ready to provide that help. You can call us from 8 to "
                            "5, at 555-0100 for any of your product questions.\r\n\r\nIn order to provide the best "
                            "and fastest support possible, we ask that you be at your computer when you call, and "
                            "have the Varnel product manual and Software Master CD at hand."));
}

QTEST_MAIN(TestHelpDocument)
#include "tst_helpdocument.moc"
