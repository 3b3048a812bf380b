/*
 * Unit tests for tk::readRtf, which fills a QTextDocument from RTF bytes. Each test reads a byte
 * string into a fresh document and then checks one of two things: the block texts, gathered by
 * blockTexts so that no-break spaces and line separators survive, or the character and block
 * formats found through formatOf. The data-driven slots pair an RTF input with its expected text
 * and run it through readText. The other slots build one document and inspect several positions in
 * it. The help document that helpDocumentText produces serves as a larger, realistic input for
 * paragraph structure, colours, sizes and font family.
 */
#include "setupctrls/helpdocument.h"
#include "toolkit/codecs/codepage1252.h"
#include "toolkit/codecs/rtfreader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// The blocks' raw texts joined by '\n': unlike toPlainText, it keeps no-break spaces and line
// separators as they are.
QString blockTexts(const QTextDocument &document)
{
    QStringList lines;
    // Walking from begin() until the block is invalid visits every block, including an empty last
    // one, so RTF that ends in \par yields a trailing '\n'.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines.join(QLatin1Char('\n'));
}

// Reads rtf into a throwaway document and returns its block texts; the rows of text_data,
// documentsFromOtherWriters_data and brokenInput_data are all compared against this.
QString readText(const QByteArray &rtf)
{
    QTextDocument document;
    tk::readRtf(rtf, &document);
    return blockTexts(document);
}

// The format of the character at the start of needle's occurrence after offset characters.
QTextCharFormat formatOf(const QTextDocument &document, const QString &needle, int offset = 0)
{
    // The plain text has one character per cursor position, with each block separator counted as
    // one, so the index can be handed to the cursor unchanged. Only the first occurrence counts,
    // so a needle must not appear earlier in the document.
    const int at = document.toPlainText().indexOf(needle);
    // qFatal stops the whole test binary rather than failing only the current row.
    if (at < 0)
        qFatal("'%s' is not in the document", qPrintable(needle));
    // QTextCursor takes a non-const document; this cursor only reads.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    // Example: with at = 10 and offset = 2, the cursor goes to 13 and reports character 12, the
    // third character of the needle.
    cursor.setPosition(at + offset + 1);  // a cursor reports the format of the character before it
    return cursor.charFormat();
}

// Expected foreground colours; helpDocumentFormats compares them exactly, component by component.
const QColor Grey(64, 64, 64);
const QColor Yellow(255, 255, 64);
const QColor Blue(64, 64, 255);
const QColor Red(255, 64, 64);

} // namespace

// QTest runs each private slot as a test case, and a slot ending in _data supplies the rows for
// the slot of the same name.
class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void helpDocumentParagraphs();
    void helpDocumentFormats_data();
    void helpDocumentFormats();
    void helpDocumentIsVerdanaThroughout();
    void text_data();
    void text();
    void characterFormats();
    void fontsAndAlignment();
    void documentsFromOtherWriters_data();
    void documentsFromOtherWriters();
    void fontNamesInTheirOwnCodePage();
    void brokenInput_data();
    void brokenInput();
    void deepNestingKeepsOuterFormats();
    void replacesWhatTheDocumentHeld();
};

void TestRtfReader::helpDocumentParagraphs()
{
    QTextDocument document;
    // toLatin1 turns any character outside Latin-1 into '?', so the em dash expected in blocks[12]
    // must reach the reader as an RTF escape.
    tk::readRtf(helpDocumentText({"Varnel", "NVD-3072", true, true, false}).toLatin1(), &document);

    const QStringList blocks = blockTexts(document).split(QLatin1Char('\n'));
    // Title at index 0, paragraphs at the even indexes up to 12, and the loop below checks that
    // each odd index from 1 to 13 is empty.
    QCOMPARE(blocks.size(), 15);
    QCOMPARE(blocks[0], QStringLiteral("Varnel NVD-3072 Series Settings Program"));
    // Paragraphs are separated by blank lines, and the document ends with an empty paragraph.
    for (int i = 1; i < blocks.size(); i += 2)
        QVERIFY2(blocks[i].isEmpty(), qPrintable(QString::number(i)));
    QVERIFY(blocks[2].startsWith(QStringLiteral("This program will help")));
    QVERIFY(blocks[4].startsWith(QStringLiteral("Yellow circles provide")));
    QVERIFY(blocks[6].startsWith(QStringLiteral("Blue circles are")));
    QVERIFY(blocks[8].startsWith(QStringLiteral("Red circles handle")));
    QVERIFY(blocks[8].contains(QStringLiteral("once the card is installed. Repeat the setup circles")));
    QVERIFY(blocks[10].contains(QStringLiteral("remain on-screen. You can have all")));
    QCOMPARE(blocks[12], QStringLiteral("Note: Make sure to set the jumpers for each option group \u2014 the configuration "
                                        "options for each port are handled identically; this program only shows the "
                                        "setup once, but you need to perform this setup for each group of options on "
                                        "your device."));
}

// Each row picks one character, needle plus offset, and gives the weight, size and colour it must
// have. Offsets past 0 probe where a run ends: "Settings Program" at 15 is the final 'm', still in
// title format, and "for setup," at 9 is the comma after a yellow word, already grey again.
void TestRtfReader::helpDocumentFormats_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QColor>("color");

    QTest::newRow("title start") << "Varnel NVD" << 0 << true << 16.0 << Grey;
    QTest::newRow("title end") << "Settings Program" << 15 << true << 16.0 << Grey;
    QTest::newRow("first paragraph") << "This program" << 0 << false << 12.0 << Grey;
    // Offset 13 is the final 's' of "circles", so the whole bold yellow lead is covered.
    QTest::newRow("yellow lead") << "Yellow circles" << 13 << true << 12.0 << Yellow;
    QTest::newRow("after yellow lead") << " provide information" << 1 << false << 12.0 << Grey;
    QTest::newRow("blue lead") << "Blue circles" << 0 << true << 12.0 << Blue;
    QTest::newRow("red lead") << "Red circles" << 0 << true << 12.0 << Red;
    QTest::newRow("setup circles") << "setup circles" << 0 << false << 12.0 << Yellow;
    QTest::newRow("calibration circles") << "calibration circles" << 18 << false << 12.0 << Red;
    QTest::newRow("setup") << "for setup," << 4 << false << 12.0 << Yellow;
    QTest::newRow("comma after setup") << "for setup," << 9 << false << 12.0 << Grey;
    QTest::newRow("features") << "features," << 0 << false << 12.0 << Blue;
    QTest::newRow("calibration") << "and calibration." << 4 << false << 12.0 << Red;
    QTest::newRow("note") << "Note:" << 4 << true << 16.0 << Grey;
    QTest::newRow("after note") << " Make sure" << 1 << false << 12.0 << Grey;
    // Checks that a character outside Latin-1 keeps the grey body format around it.
    QTest::newRow("em dash") << "\u2014" << 0 << false << 12.0 << Grey;
}

void TestRtfReader::helpDocumentFormats()
{
    QFETCH(QString, needle);
    QFETCH(int, offset);
    QFETCH(bool, bold);
    QFETCH(qreal, points);
    QFETCH(QColor, color);

    QTextDocument document;
    tk::readRtf(helpDocumentText({"Varnel", "NVD-3072", true, true, false}).toLatin1(), &document);
    const QTextCharFormat format = formatOf(document, needle, offset);
    // Weight is reduced to bold or not, so a false row accepts any non-bold weight.
    QCOMPARE(format.fontWeight() == QFont::Bold, bold);
    QCOMPARE(format.fontPointSize(), points);
    QCOMPARE(format.foreground().color(), color);
}

// Uses the configuration with its last flag set and requires one single font family on each block
// format and on every fragment of every block.
void TestRtfReader::helpDocumentIsVerdanaThroughout()
{
    QTextDocument document;
    tk::readRtf(helpDocumentText({"Varnel", "NVD-3072", true, true, true}).toLatin1(), &document);
    int fragments = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Block formats are checked as well, so an empty block, which has no fragments, must still
        // carry the family.
        QCOMPARE(block.charFormat().fontFamilies(), QStringList{"Verdana"});
        for (auto it = block.begin(); !it.atEnd(); ++it, ++fragments)
            QCOMPARE(it.fragment().charFormat().fontFamilies(), QStringList{"Verdana"});
    }
    // Keeps the loops from passing on a document with few or no fragments.
    QVERIFY(fragments > 20);
}

void TestRtfReader::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // Without \ansicpg, escapes decode through code page 1252, so 0x80 and 0x97 give the euro sign
    // and the em dash.
    QTest::newRow("code page 1252 by default") << QByteArray("{\\rtf1 a\\'e9\\'80\\'97b}") << "a\u00e9\u20ac\u2014b";
    // A raw byte above 0x7F outside any escape decodes the same way as an escaped one.
    QTest::newRow("raw high bytes") << QByteArray("{\\rtf1 caf\xe9}") << "caf\u00e9";
    QTest::newRow("code page 1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e0}") << "\u0410\u0430";
    // A byte that 1252 leaves unmapped becomes U+FFFD.
    QTest::newRow("unused byte of 1252") << QByteArray("{\\rtf1 \\'81}") << "\ufffd";
    QTest::newRow("unicode, one fallback") << QByteArray("{\\rtf1\\uc1 x\\u8212?y}") << "x\u2014y";
    QTest::newRow("unicode, escape fallback") << QByteArray("{\\rtf1\\uc1 x\\u8212\\'97y}") << "x\u2014y";
    QTest::newRow("unicode, two fallbacks") << QByteArray("{\\rtf1\\uc2 x\\u8212\\'2d\\'2dy}") << "x\u2014y";
    QTest::newRow("unicode, no fallback") << QByteArray("{\\rtf1\\uc0 x\\u8212 y}") << "x\u2014y";
    QTest::newRow("fallback ends at a brace") << QByteArray("{\\rtf1\\uc3 {x\\u8212}yz}") << "x\u2014yz";
    QTest::newRow("negative unicode") << QByteArray("{\\rtf1 \\u-24?}") << "\uffe8";
    // -10179 and -8704 become 55357 (0xD83D) and 56832 (0xDE00), a high and a low surrogate that
    // combine into one character.
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << "\U0001F600";
    // A high surrogate without a low one becomes U+FFFD, and the following character is kept.
    QTest::newRow("lone surrogate") << QByteArray("{\\rtf1 \\u-10179?x}") << "\ufffdx";
    QTest::newRow("escaped specials") << QByteArray("{\\rtf1 a\\{b\\}c\\\\d}") << "a{b}c\\d";
    // \~ gives a no-break space, \_ U+2011, \- a soft hyphen and \| nothing.
    QTest::newRow("control symbols") << QByteArray("{\\rtf1 a\\~b\\_c\\-d\\|e}") << "a\u00a0b\u2011c\u00add" "e";
    QTest::newRow("special characters")
        << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
        << "\u2014\u2013\u2022\u2018\u2019\u201c\u201d";
    // \line gives U+2028 inside the same block, not a new block.
    QTest::newRow("tab and line") << QByteArray("{\\rtf1 a\\tab b\\line c}") << "a\tb\u2028c";
    // A backslash before a line end acts as \par, so b and c land in separate blocks.
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 a\\par b\\\r\nc}") << "a\nb\nc";
    // Bare CR, LF and CRLF inside the text add no character.
    QTest::newRow("line ends are no text") << QByteArray("{\\rtf1 a\r\nb\rc\nd}") << "abcd";
    // One space after a control word belongs to the word; the second space after \fs24 is text,
    // which gives "a b". \b0 ends at the next backslash, with no space to consume.
    QTest::newRow("delimiting space") << QByteArray("{\\rtf1 a\\fs24  b\\b1 c\\b0\\i d}") << "a bcd";
    // Unknown words are skipped together with their numeric argument and their delimiting space.
    QTest::newRow("unknown words") << QByteArray("{\\rtf1 a\\foo-12 b\\bar c}") << "abc";
    // A group that opens with \* and names an unknown destination is skipped along with its nested
    // groups.
    QTest::newRow("ignorable destination") << QByteArray("{\\rtf1 a{\\*\\unknown x{y}}b}") << "ab";
    // \* anywhere other than right after a brace hides nothing.
    QTest::newRow("star inside a group") << QByteArray("{\\rtf1 a{b\\*c}d}") << "abcd";
    QTest::newRow("skipped destinations")
        << QByteArray("{\\rtf1{\\info{\\title t}{\\author u}}{\\stylesheet{\\s0 Normal;}}a{\\pict\\wmetafile8 0102}b}")
        << "ab";
    // After the delimiting space, \bin5 takes the next five bytes "}}}{\" as data, so they neither
    // open nor close groups; the following '}' then closes the picture group.
    QTest::newRow("binary data") << QByteArray("{\\rtf1 a{\\pict\\bin5 }}}{\\}b}") << "ab";
    // Only the \fldrslt part of a field produces text.
    QTest::newRow("field result kept") << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}")
                                       << "link";
    // The explicit length 12 keeps the NUL and c in the array. Reading stops once the outermost
    // group closes, so b is dropped as well.
    QTest::newRow("nothing after the document") << QByteArray("{\\rtf1 a}b\0c", 12) << "a";
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(readText(rtf), expected);
}

void TestRtfReader::characterFormats()
{
    QTextDocument document;
    // The colour table has three entries: an empty entry 0 before the first semicolon, entry 1
    // with 10, 20 and 30, and entry 2 with an out-of-range value, a negative value and a missing
    // component.
    tk::readRtf("{\\rtf1{\\colortbl;\\red10\\green20\\blue30;\\red999\\green-5\\blue;}\\fs20 "
                "A{\\b\\fs40 B}\\cf1 C\\cf2 D\\cf0 E\\cf9 F\\b G\\b0\\i\\ul\\strike H\\plain I\\highlight1 J}",
                &document);
    QCOMPARE(document.toPlainText(), QStringLiteral("ABCDEFGHIJ"));

    const auto at = [&](char c) { return formatOf(document, QString(QLatin1Char(c))); };
    // \fs counts half points: \fs20 gives 10, and \fs40 inside the group gives 20 until that group
    // closes.
    QCOMPARE(at('A').fontPointSize(), 10.0);
    QCOMPARE(at('A').fontWeight(), int(QFont::Normal));
    QCOMPARE(at('B').fontPointSize(), 20.0);
    QCOMPARE(at('B').fontWeight(), int(QFont::Bold));
    QCOMPARE(at('C').fontPointSize(), 10.0);
    QCOMPARE(at('C').foreground().color(), QColor(10, 20, 30));
    QCOMPARE(at('D').foreground().color(), QColor(255, 0, 0));  // components clamped
    // An entry without components, and one past the table: the default colour.
    QVERIFY(!at('E').hasProperty(QTextFormat::ForegroundBrush));
    QVERIFY(!at('F').hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(at('G').fontWeight(), int(QFont::Bold));
    // \b0 clears bold for H while italic, underline and strike-out are switched on.
    QCOMPARE(at('H').fontWeight(), int(QFont::Normal));
    QVERIFY(at('H').fontItalic() && at('H').fontUnderline() && at('H').fontStrikeOut());
    // \plain resets italic, underline and strike-out and returns the size to 12 points, even
    // though \fs20 was in effect.
    QVERIFY(!at('I').fontItalic() && !at('I').fontUnderline() && !at('I').fontStrikeOut());
    QCOMPARE(at('I').fontPointSize(), 12.0);
    // \highlight takes its colour from the same table as \cf, so entry 1 becomes the background.
    QCOMPARE(at('J').background().color(), QColor(10, 20, 30));
}

void TestRtfReader::fontsAndAlignment()
{
    QTextDocument document;
    // The font table nests \*\panose and \*\falt groups, whose text must stay out of the font
    // name, and ends with an entry written without braces. \deff1 makes entry 1 the font before
    // any \f.
    tk::readRtf("{\\rtf1\\deff1{\\fonttbl{\\f0\\froman{\\*\\panose 02}Times{\\*\\falt Tms};}"
                "{\\f1\\fnil Courier New;}\\f2 Arial;}\\qc a\\f0 b\\par\\pard c\\f2 d\\qr\\par\\f7 e}",
                &document);
    // The text "e" after the final \par forms the third block.
    QCOMPARE(blockTexts(document), QStringLiteral("ab\ncd\ne"));
    QCOMPARE(formatOf(document, "a").fontFamilies(), QStringList{"Courier New"});
    QCOMPARE(formatOf(document, "b").fontFamilies(), QStringList{"Times"});
    QCOMPARE(formatOf(document, "d").fontFamilies(), QStringList{"Arial"});
    QVERIFY(!formatOf(document, "e").hasProperty(QTextFormat::FontFamilies));  // no such font
    // \qc applies to the first block. \pard resets paragraph properties for the second, and the
    // \qr given before its \par right-aligns it.
    QCOMPARE(document.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(document.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignRight);
    // No \pard follows the second \par, so the third block keeps right alignment.
    QCOMPARE(document.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignRight);
}

// What WordPad, Word and StarWriter write for text outside the document's code page: bytes in
// the code page of the font's character set, double-byte characters whose trail byte is written
// as the plain character it is, and hidden text.
void TestRtfReader::documentsFromOtherWriters_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // \fcharset238 on f0 makes its escapes decode in a code page other than the document's 1252,
    // while the \fcharset0 font f1 decodes "cr\'e8me" in 1252.
    QTest::newRow("Czech in a central European font, English code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset238 "
                      "Calibri;}{\\f1\\fnil\\fcharset0 Calibri;}}\r\n{\\*\\generator Riched20 10.0.19041}\\viewkind4"
                      "\\uc1 \r\n\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang1029\\'c8l\\'e1nek t\\'fddne: "
                      "P\\'f8\\'edli\\'9a \\'9elu\\'9dou\\'e8k\\'fd \\f1\\lang9 cr\\'e8me\\par\r\n}\r\n")
        << "\u010clánek t\u00fddne: P\u0159íliš \u017elu\u0165ou\u010dký crème\n";
    // \deff0 brings in the character set of f0 even though no \f comes before the text.
    QTest::newRow("the default font's character set")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial CE;}}\\'c8")
        << "\u010c";
    // Under a double-byte character set, two consecutive escapes form one character; switching
    // back to f0 returns to single bytes.
    QTest::newRow("Japanese in a Japanese font, pairs of escapes")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\fnil"
                      "\\fcharset128 MS Gothic;}}\\f1\\lang1041 \\'93\\'fa\\'96\\'7b\\'8c\\'ea\\f0\\lang9  text}")
        << "\u65e5\u672c\u8a9e text";
    QTest::newRow("Japanese trail bytes as plain characters")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 MS Mincho;}}"
                      "\\'83A\\'95\\\\\\'81\\{x}")
        << "\u30a2\u8868\uff0bx";
    // 'B' after \'a1 and '\' after \'b3 are trail bytes; the spaces around them remain text.
    QTest::newRow("Chinese code page, lead escape and plain trail")
        << QByteArray("{\\rtf1\\ansi\\ansicpg950\\deff0{\\fonttbl{\\f0\\fnil\\fcharset136 PMingLiU;}}"
                      "\\f0\\fs20 \\'a1B\\'a4\\'a4\\'a4\\'e5 \\'b3\\\\ A\\par}")
        << "\u3001\u4e2d\u6587 \u8a31 A\n";
    // A lead byte cut off by a control word or by the group's end becomes U+FFFD, and the control
    // word still takes effect.
    QTest::newRow("double-byte code page, lead byte cut off by a control word")
        << QByteArray("{\\rtf1\\ansi\\ansicpg950 \\'a4\\par x\\'a4}") << "\ufffd\nx\ufffd";
    // Inside the group that selects f1, escapes decode as single bytes, so \'a1B gives two
    // characters. After the group, f0's double-byte decoding resumes.
    QTest::newRow("a Western font in a Chinese document")
        << QByteArray("{\\rtf1\\ansi\\ansicpg950\\deff0{\\fonttbl{\\f0\\fnil\\fcharset136 PMingLiU;}{\\f1\\fswiss"
                      "\\fcharset0 Arial;}}\\'a4\\'a4{\\f1 caf\\'e9 \\'a1B}\\'a4\\'e5}")
        << "\u4e2dcafé ¡B\u6587";
    // \cpg on a font entry sets its code page even when its \fcharset names another.
    QTest::newRow("a font's own code page wins over its character set")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset0\\cpg1251 Courier;}}\\f0 \\'c0}") << "\u0410";
    // \fcharset2 and \fcharset1 keep the document's code page, so \'c0 decodes the same under both
    // fonts.
    QTest::newRow("symbol and default sets keep the document's code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\ftech\\fcharset2 Symbol;}{\\f1\\fnil\\fcharset1 "
                      "X;}}\\f0 \\'c0\\f1 \\'c0}")
        << "\u0410\u0410";
    QTest::newRow("Unicode with double-byte fallbacks")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f1\\fnil\\fcharset128 MS Gothic;}}\\f1\\uc2"
                      "\\u26085\\'93\\'fa\\u26412\\'96\\'7b!}")
        << "\u65e5\u672c!";
    QTest::newRow("hidden text")
        << QByteArray("{\\rtf1\\ansi Visible {\\v hidden }text\\v  gone\\v0  back{\\v\\cf1 \\'e9\\u8212?\\tab}.}")
        << "Visible text back.";
    // A \par inside hidden text adds no block, so "one" and " three" share the first block.
    QTest::newRow("hidden paragraph mark joins the paragraphs")
        << QByteArray("{\\rtf1 one{\\v  two\\par} three\\par four}") << "one three\nfour";
    // \plain switches hidden text off as well as the other character formats.
    QTest::newRow("plain ends hidden text") << QByteArray("{\\rtf1 a\\v b\\plain c}") << "ac";
}

void TestRtfReader::documentsFromOtherWriters()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(readText(rtf), expected);
}

// Font names in the table decode in the code page of their own \fcharset, not in the document's
// 1252.
void TestRtfReader::fontNamesInTheirOwnCodePage()
{
    QTextDocument document;
    tk::readRtf("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 "
                "\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}{\\f1\\fnil\\fcharset136 \\'b7s\\'b2\\'d3\\'a9\\'fa\\'c5\\'e9;}}"
                "\\f0 a\\f1 b}",
                &document);
    QCOMPARE(document.toPlainText(), QStringLiteral("ab"));
    QCOMPARE(formatOf(document, "a").fontFamilies(), QStringList{QStringLiteral("\uff2d\uff33 \u30b4\u30b7\u30c3\u30af")});
    QCOMPARE(formatOf(document, "b").fontFamilies(), QStringList{QStringLiteral("\u65b0\u7d30\u660e\u9ad4")});
}

// Each row feeds damaged or extreme input and gives the text that must still come out.
void TestRtfReader::brokenInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // Empty input leaves a single empty block.
    QTest::newRow("empty") << QByteArray() << "";
    // Without a {\rtf header the bytes are still parsed as RTF, so \b is taken as a control word.
    QTest::newRow("no header") << QByteArray("plain {\\b text}") << "plain text";
    QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 open {\\b group") << "open group";
    // Closing braces with no open group are ignored and do not end the reading.
    QTest::newRow("stray closing braces") << QByteArray("}}a{b}}c") << "abc";
    QTest::newRow("cut-off escape") << QByteArray("{\\rtf1 a\\'4") << "a";
    QTest::newRow("cut-off escape, no digit") << QByteArray("{\\rtf1 a\\'") << "a";
    // An escape with non-hex digits drops only the \' and keeps the letters as text.
    QTest::newRow("escape with bad digits") << QByteArray("{\\rtf1 a\\'zz}") << "azz";
    QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\") << "a";
    // A minus sign with no digit after it is not part of the word, so '-' stays as text.
    QTest::newRow("word cut off before its number") << QByteArray("{\\rtf1 a\\fs-") << "a-";
    // NUL bytes, raw or escaped, give no character.
    QTest::newRow("NUL bytes") << QByteArray("{\\rtf1 a\0b\\'00c}", 16) << "abc";
    QTest::newRow("huge numbers")
        << QByteArray("{\\rtf1\\fs99999999999999999999 a\\u99999999999 b\\uc99999999999 c\\f-99999999999 d}")
        << "a\ufffdcd";
    QTest::newRow("absurd fallback count") << QByteArray("{\\rtf1{\\uc99999 \\u65 swallowed}kept}") << "Akept";
    // A \bin length beyond the data consumes the rest of the input.
    QTest::newRow("binary longer than the data") << QByteArray("{\\rtf1 a\\bin99999999999 bc}") << "a";
    // A negative \bin length reads no data, so b remains text.
    QTest::newRow("negative binary length") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
    // Text inside an unfinished font table never becomes document text.
    QTest::newRow("cut-off font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari") << "";
    // An unknown or zero code page falls back to 1252 decoding.
    QTest::newRow("code page that does not exist") << QByteArray("{\\rtf1\\ansicpg99999 \\'e9}") << "\u00e9";
    QTest::newRow("zero code page") << QByteArray("{\\rtf1\\ansicpg0 \\'e9}") << "\u00e9";
    // Together, the three control-character code points leave a single U+FFFD between a and b.
    QTest::newRow("control characters in unicode") << QByteArray("{\\rtf1 a\\u0?\\u10?\\u8233?b}") << "a\ufffdb";
    // A control word of 100000 letters is skipped as one unknown word.
    QTest::newRow("very long word") << QByteArray("{\\rtf1 a\\") + QByteArray(100000, 'x') + QByteArray(" b}") << "ab";
    QTest::newRow("very deep nesting") << QByteArray(100000, '{') + QByteArray("deep") + QByteArray(100000, '}')
                                       << "deep";
    // Groups still open at the end of the input keep their text.
    QTest::newRow("only opening braces") << QByteArray(100000, '{') + QByteArray("x") << "x";
    // Control characters but the tab go, "\]" is a control symbol of no meaning, the braces
    // make a group, and the bytes above 0x7F are read in code page 1252.
    QByteArray allBytes;
    // The tab is the only byte below 0x20 that stays, and byte 9 comes before every printable
    // byte, so the expected text starts with it.
    QString allText = QStringLiteral("\t");
    for (int i = 0; i < 256; ++i) {
        allBytes.append(char(i));
        // Backslash (0x5C) is directly followed by ']' (0x5D), which forms \]. '{' (0x7B) and '}'
        // (0x7D) enclose '|' (0x7C), which with no backslash before it is plain text.
        if (i >= 0x20 && i != '\\' && i != ']' && i != '{' && i != '}')
            allText.append(QChar(tk::cp1252ToUnicode(uchar(i))));
    }
    QTest::newRow("every byte") << allBytes << allText;
}

void TestRtfReader::brokenInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(readText(rtf), expected);
}

// Groups beyond the depth limit share the state of the deepest kept group; once that closes,
// the formats outside it are back.
void TestRtfReader::deepNestingKeepsOuterFormats()
{
    QTextDocument document;
    // 300 nested groups go past the depth limit. \b set in the innermost group still marks x, and
    // once all 300 have closed, y is normal again.
    tk::readRtf("{\\rtf1 " + QByteArray(300, '{') + "\\b x" + QByteArray(300, '}') + " y}", &document);
    QCOMPARE(document.toPlainText(), QStringLiteral("x y"));
    QCOMPARE(formatOf(document, "x").fontWeight(), int(QFont::Bold));
    QCOMPARE(formatOf(document, "y").fontWeight(), int(QFont::Normal));
}

void TestRtfReader::replacesWhatTheDocumentHeld()
{
    QTextDocument document(QStringLiteral("old text"));
    tk::readRtf("{\\rtf1 new}", &document);
    // "old text" is gone rather than kept in front of the new content.
    QCOMPARE(blockTexts(document), QStringLiteral("new"));
    // Passing nullptr has to return without a crash.
    tk::readRtf("{\\rtf1 x}", nullptr);  // nothing to fill
}

// Supplies main, which creates the application object QTest needs and runs every slot.
QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
