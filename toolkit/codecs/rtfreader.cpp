/*
 * Reads RTF into a QTextDocument in one pass: read dispatches braces, control words and symbols,
 * and plain bytes, and each opened group gets a copy of the enclosing GroupState, so closing it
 * restores the formatting. Characters arrive either as code-page bytes through emitByte, collected
 * and decoded in batches, or as ready UTF-16 units through emitUnit; sinkUnit routes both by
 * destination into the font table, the colour table, nowhere, or a run of equally formatted text
 * that flushRun inserts at the cursor. Pending bytes are decoded before anything that could change
 * their code page or destination.
 */
#include "rtfreader.h"

#include "toolkit/codecs/codepage1252.h"
#include "toolkit/codecs/codepagedecoder.h"

#include <QColor>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace tk {

namespace {

// Deeper groups do not get a state of their own: a hostile document cannot make us keep
// millions of states, and real documents stay far below.
constexpr int MaxDepth = 256;
// Parameters are clamped when they are read, so no arithmetic on them can overflow.
constexpr qint64 MaxParameter = 1 << 30;
// Twelve points, the size used before any \fs and for an \fs without a positive value.
constexpr int DefaultHalfPoints = 24;
// Longer font names are cut at this many UTF-16 units, so a font table without semicolons cannot
// grow one name without bound.
constexpr int MaxFontNameLength = 256;
// This code page is read byte by byte from the table; every other one goes through m_decoder in
// batches.
constexpr int DefaultCodePage = 1252;

// Where a group's text goes: into the document, nowhere, or into the font or colour table being
// collected.
enum class Destination : quint8 { Text, Skip, FontTable, ColorTable };

// Character formatting of one group; consecutive characters with equal props share a run and so
// one insertText call.
struct CharProps
{
    int font = -1;  // -1: the document's default font
    int halfPoints = DefaultHalfPoints;
    int color = -1;  // colour table index; -1: the default text colour
    int background = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;

    bool operator==(const CharProps &o) const
    {
        return font == o.font && halfPoints == o.halfPoints && color == o.color && background == o.background
            && bold == o.bold && italic == o.italic && underline == o.underline && strike == o.strike
            && hidden == o.hidden;
    }
    bool operator!=(const CharProps &o) const { return !(*this == o); }
};

// Copied whole when a group opens and dropped when it closes, so every setting made inside a group
// ends with it.
struct GroupState
{
    CharProps chars;
    Qt::Alignment alignment = Qt::AlignLeft;
    int unicodeSkip = 1;
    Destination destination = Destination::Text;
};

enum class Action : quint8 {
    SkipDestination,
    FontTable,
    ColorTable,
    Character,
    Paragraph,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Hidden,
    FontSize,
    Font,
    Color,
    Background,
    Plain,
    ParagraphDefaults,
    Align,
    UnicodeSkip,
    Unicode,
    AnsiCodePage,
    CodePage,
    DefaultFont,
    FontCharset,
    FontCodePage,
    Binary,
    Red,
    Green,
    Blue,
};

// One entry of the table below; value is a code page, a Qt::Alignment or a UTF-16 unit depending
// on action, and zero where the action reads the parameter instead.
struct ControlWord
{
    const char *name;
    Action action;
    int value;
};

// Order does not matter here: findControlWord sorts a copy once. Names are matched exactly and
// case-sensitively.
const ControlWord ControlWords[] = {
    // Document settings.
    {"ansi", Action::CodePage, 1252},
    {"ansicpg", Action::AnsiCodePage, 0},
    {"mac", Action::CodePage, 10000},
    {"pc", Action::CodePage, 437},
    {"pca", Action::CodePage, 850},
    {"deff", Action::DefaultFont, 0},
    {"uc", Action::UnicodeSkip, 0},
    {"u", Action::Unicode, 0},
    {"bin", Action::Binary, 0},
    // Tables.
    {"fonttbl", Action::FontTable, 0},
    {"colortbl", Action::ColorTable, 0},
    {"fcharset", Action::FontCharset, 0},
    {"cpg", Action::FontCodePage, 0},
    {"red", Action::Red, 0},
    {"green", Action::Green, 0},
    {"blue", Action::Blue, 0},
    // Character formatting.
    {"plain", Action::Plain, 0},
    {"b", Action::Bold, 0},
    {"i", Action::Italic, 0},
    {"ul", Action::Underline, 0},
    {"ulnone", Action::UnderlineNone, 0},
    {"strike", Action::Strike, 0},
    {"v", Action::Hidden, 0},
    {"f", Action::Font, 0},
    {"fs", Action::FontSize, 0},
    {"cf", Action::Color, 0},
    {"cb", Action::Background, 0},
    {"highlight", Action::Background, 0},
    // Paragraphs.
    {"pard", Action::ParagraphDefaults, 0},
    {"par", Action::Paragraph, 0},
    {"sect", Action::Paragraph, 0},
    {"page", Action::Paragraph, 0},
    {"row", Action::Paragraph, 0},
    {"ql", Action::Align, Qt::AlignLeft},
    {"qc", Action::Align, Qt::AlignHCenter},
    {"qr", Action::Align, Qt::AlignRight},
    {"qj", Action::Align, Qt::AlignJustify},
    // Characters.
    {"line", Action::Character, 0x2028},
    {"tab", Action::Character, '\t'},
    {"cell", Action::Character, '\t'},
    {"emdash", Action::Character, 0x2014},
    {"endash", Action::Character, 0x2013},
    {"emspace", Action::Character, 0x2003},
    {"enspace", Action::Character, 0x2002},
    {"qmspace", Action::Character, 0x2005},
    {"bullet", Action::Character, 0x2022},
    {"lquote", Action::Character, 0x2018},
    {"rquote", Action::Character, 0x2019},
    {"ldblquote", Action::Character, 0x201C},
    {"rdblquote", Action::Character, 0x201D},
    {"zwj", Action::Character, 0x200D},
    {"zwnj", Action::Character, 0x200C},
    {"ltrmark", Action::Character, 0x200E},
    {"rtlmark", Action::Character, 0x200F},
    // Destinations whose text is not part of the document's body.
    {"annotation", Action::SkipDestination, 0},
    {"atnauthor", Action::SkipDestination, 0},
    {"atnid", Action::SkipDestination, 0},
    {"author", Action::SkipDestination, 0},
    {"bkmkend", Action::SkipDestination, 0},
    {"bkmkstart", Action::SkipDestination, 0},
    {"buptim", Action::SkipDestination, 0},
    {"colorschememapping", Action::SkipDestination, 0},
    {"comment", Action::SkipDestination, 0},
    {"creatim", Action::SkipDestination, 0},
    {"datastore", Action::SkipDestination, 0},
    {"doccomm", Action::SkipDestination, 0},
    {"docvar", Action::SkipDestination, 0},
    {"falt", Action::SkipDestination, 0},
    {"filetbl", Action::SkipDestination, 0},
    {"fldinst", Action::SkipDestination, 0},
    {"footer", Action::SkipDestination, 0},
    {"footerf", Action::SkipDestination, 0},
    {"footerl", Action::SkipDestination, 0},
    {"footerr", Action::SkipDestination, 0},
    {"footnote", Action::SkipDestination, 0},
    {"ftncn", Action::SkipDestination, 0},
    {"ftnsep", Action::SkipDestination, 0},
    {"ftnsepc", Action::SkipDestination, 0},
    {"generator", Action::SkipDestination, 0},
    {"header", Action::SkipDestination, 0},
    {"headerf", Action::SkipDestination, 0},
    {"headerl", Action::SkipDestination, 0},
    {"headerr", Action::SkipDestination, 0},
    {"info", Action::SkipDestination, 0},
    {"keywords", Action::SkipDestination, 0},
    {"latentstyles", Action::SkipDestination, 0},
    {"listoverridetable", Action::SkipDestination, 0},
    {"listtable", Action::SkipDestination, 0},
    {"nonshppict", Action::SkipDestination, 0},
    {"object", Action::SkipDestination, 0},
    {"objdata", Action::SkipDestination, 0},
    {"operator", Action::SkipDestination, 0},
    {"panose", Action::SkipDestination, 0},
    {"pict", Action::SkipDestination, 0},
    {"printim", Action::SkipDestination, 0},
    {"revtbl", Action::SkipDestination, 0},
    {"revtim", Action::SkipDestination, 0},
    {"rsidtbl", Action::SkipDestination, 0},
    {"stylesheet", Action::SkipDestination, 0},
    {"subject", Action::SkipDestination, 0},
    {"tc", Action::SkipDestination, 0},
    {"template", Action::SkipDestination, 0},
    {"themedata", Action::SkipDestination, 0},
    {"title", Action::SkipDestination, 0},
    {"txe", Action::SkipDestination, 0},
    {"userprops", Action::SkipDestination, 0},
    {"xe", Action::SkipDestination, 0},
    {"xmlnstbl", Action::SkipDestination, 0},
};

const ControlWord *findControlWord(std::string_view name)
{
    // Built on the first call only; a static local's initialisation is thread-safe since C++11.
    static const std::vector<ControlWord> sorted = [] {
        std::vector<ControlWord> words(std::begin(ControlWords), std::end(ControlWords));
        std::sort(words.begin(), words.end(),
                  [](const ControlWord &a, const ControlWord &b) { return std::strcmp(a.name, b.name) < 0; });
        return words;
    }();
    // strcmp and string_view order these ASCII names alike, so lower_bound lands on the name when
    // present; "par" and "pard" are separate entries and only an exact match counts.
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), name,
                                     [](const ControlWord &w, std::string_view n) { return w.name < n; });
    if (it == sorted.end() || it->name != name)
        return nullptr;
    return &*it;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Value of one hex digit of a \'hh escape, or -1 when the character is none.
int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A toggle word is on when it stands alone or with a non-zero parameter: \b and \b1 switch bold
// on, \b0 off.
bool switchedOn(bool hasParameter, int parameter) { return !hasParameter || parameter != 0; }

class RtfReader
{
public:
    // Only input that begins with {\rtf stops at the root group's closing brace; other input is
    // read to its end. The one initial state is the one outside every group.
    RtfReader(const QByteArray &rtf, QTextDocument *document)
        : m_pos(rtf.constData())
        , m_end(rtf.constData() + rtf.size())
        , m_cursor(document)
        , m_stopAtRootEnd(rtf.startsWith("{\\rtf"))
    {
        // Room for the outside state and MaxDepth groups, the most m_groups ever holds, so
        // push_back(m_groups.back()) in openGroup never reallocates under its own argument.
        m_groups.reserve(MaxDepth + 1);
        m_groups.emplace_back();
    }

    void read();

private:
    GroupState &state() { return m_groups.back(); }

    void openGroup();
    void closeGroup();
    void readControl(bool atGroupStart);
    void controlSymbol(char symbol, bool atGroupStart);
    void controlWord(std::string_view name, bool hasParameter, int parameter);
    void textByte(uchar byte);
    void literalByte(uchar byte);

    void emitUnit(char16_t unit);
    void emitByte(uchar byte);
    void flushBytes();
    void sinkUnit(char16_t unit);
    void appendToRun(char16_t unit);
    void appendChecked(char16_t unit);
    void flushRun();
    void endParagraph(const GroupState &props);
    void finish();

    void setCodePage(int codePage);
    int byteCodePage();
    void setFontCodePage();
    void commitFont();
    void commitColor();
    QTextCharFormat charFormat(const CharProps &props) const;
    QColor tableColor(int index) const;

    const char *m_pos;
    const char *m_end;
    QTextCursor m_cursor;
    bool m_stopAtRootEnd;
    bool m_done = false;

    std::vector<GroupState> m_groups;  // front: the state outside every group
    int m_flattenedDepth = 0;           // open groups beyond MaxDepth
    // Set by an opening brace and cleared by the next token, so \* counts only as the first thing
    // in a group.
    bool m_atGroupStart = false;
    int m_fallbackToSkip = 0;
    GroupState m_finalState;            // the root group's state as it closed

    QString m_run;
    CharProps m_runProps;
    // A high surrogate waiting for its low half; 0 when none waits.
    char16_t m_highSurrogate = 0;

    // Bytes are read in the code page of the font they are written in, or the document's when
    // the font names none. Those of a code page other than 1252 are decoded a run at a time, so
    // that double-byte code pages come out right.
    int m_codePage = DefaultCodePage;  // the document's
    CodePageDecoder m_decoder;
    // Bytes of m_pendingCodePage not yet decoded; decoding them together keeps a lead byte with
    // its trail byte.
    QByteArray m_pendingBytes;
    int m_pendingCodePage = DefaultCodePage;
    bool m_trailExpected = false;  // the last pending byte starts a two-byte character

    // Set by \deff; characters whose group names no font use it, and -1 means no default font.
    int m_defaultFont = -1;
    QHash<int, QString> m_fonts;
    QHash<int, int> m_fontCodePages;
    // Number of the font table entry being read; -1 before its \f.
    int m_fontEntry = -1;
    QString m_fontName;
    int m_fontCharsetCodePage = 0;  // of the entry being read; 0: none given
    int m_fontCodePage = 0;

    std::vector<QColor> m_colors;  // an invalid colour: the default text colour
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    // Whether any component was given; an entry with none stands for the default text colour.
    bool m_colorGiven = false;
};

void RtfReader::read()
{
    // One edit block: a document that is shown is laid out once, not after every insertion.
    m_cursor.beginEditBlock();
    // Stops at the end of the input, or once the root group closes in input that starts with
    // {\rtf.
    while (m_pos < m_end && !m_done) {
        const char c = *m_pos++;
        // Every token clears the group-start flag; only the line-end case below puts it back.
        const bool atGroupStart = std::exchange(m_atGroupStart, false);
        switch (c) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        case '\\':
            readControl(atGroupStart);
            break;
        case '\r':
        case '\n':
            // Line ends are only there to keep lines short; they mean nothing.
            m_atGroupStart = atGroupStart;
            break;
        default:
            textByte(uchar(c));
            break;
        }
    }
    finish();
    m_cursor.endEditBlock();
}

void RtfReader::openGroup()
{
    // Pending bytes belong to the state of the group they were written in, so they are decoded
    // before the new copy takes over.
    flushBytes();
    m_fallbackToSkip = 0;
    m_atGroupStart = true;
    // Example: the vector holds at most 257 states, so the 257th nested brace only counts, and
    // formatting changed inside it stays in the deepest kept state after it closes.
    if (int(m_groups.size()) > MaxDepth)
        ++m_flattenedDepth;
    else
        m_groups.push_back(m_groups.back());
}

void RtfReader::closeGroup()
{
    flushBytes();
    m_fallbackToSkip = 0;
    // A flattened group owns no state, so closing it only lowers the count.
    if (m_flattenedDepth > 0) {
        --m_flattenedDepth;
        return;
    }
    if (m_groups.size() == 1)
        return;  // a stray closing brace
    // Closing any group inside the font table, such as an entry's own group, saves an entry whose
    // semicolon is missing.
    if (state().destination == Destination::FontTable)
        commitFont();
    // Two states left means the root group is closing; its state is kept for finish, which would
    // otherwise see only the outside state.
    if (m_groups.size() == 2) {
        m_finalState = state();
        if (m_stopAtRootEnd)
            m_done = true;  // whatever follows the document is not part of it
    }
    m_groups.pop_back();
}

void RtfReader::readControl(bool atGroupStart)
{
    if (m_pos >= m_end)
        return;
    // A backslash followed by a non-letter is a control symbol of exactly one character, such as
    // \' or \{.
    if (!isLetter(*m_pos)) {
        const char symbol = *m_pos++;
        controlSymbol(symbol, atGroupStart);
        return;
    }
    const char *start = m_pos;
    while (m_pos < m_end && isLetter(*m_pos))
        ++m_pos;
    const std::string_view name(start, size_t(m_pos - start));

    bool negative = false;
    if (m_pos + 1 < m_end && *m_pos == '-' && isDigit(m_pos[1])) {
        negative = true;
        ++m_pos;
    }
    bool hasParameter = false;
    qint64 value = 0;
    while (m_pos < m_end && isDigit(*m_pos)) {
        hasParameter = true;
        // Capped at 2^30 on every step, so value * 10 never overflows and the negated value fits
        // an int: \fs99999999999 reads as 1073741824.
        value = std::min(value * 10 + (*m_pos - '0'), MaxParameter);
        ++m_pos;
    }
    if (m_pos < m_end && *m_pos == ' ')
        ++m_pos;  // the delimiter belongs to the control word
    controlWord(name, hasParameter, int(negative ? -value : value));
}

void RtfReader::controlSymbol(char symbol, bool atGroupStart)
{
    // \'hh gives one byte of the current code page; \'e9 becomes byte 0xE9 and goes through
    // emitByte.
    if (symbol == '\'') {
        const int high = m_pos < m_end ? hexValue(m_pos[0]) : -1;
        const int low = high >= 0 && m_pos + 1 < m_end ? hexValue(m_pos[1]) : -1;
        if (high < 0 || low < 0) {
            // With one valid hex digit only that digit is consumed; with none, nothing after the
            // quote is.
            m_pos += high >= 0 ? 1 : 0;  // a cut-off escape stands for nothing
            return;
        }
        m_pos += 2;
        if (m_fallbackToSkip > 0) {
            --m_fallbackToSkip;
            return;
        }
        emitByte(uchar(high << 4 | low));
        return;
    }
    // \* never counts as a fallback character, and outside a group's start it is ignored, leaving
    // the next word to be read as usual.
    if (symbol == '*') {
        // Marks a destination that readers who do not know it skip; we know none of them.
        if (atGroupStart)
            state().destination = Destination::Skip;
        return;
    }
    if (m_fallbackToSkip > 0) {
        --m_fallbackToSkip;
        return;
    }
    switch (symbol) {
    // Escaped braces and backslashes go through literalByte, so they can serve as the trail byte
    // of a double-byte character.
    case '\\':
    case '{':
    case '}':
        literalByte(uchar(symbol));
        break;
    case '~':
        emitUnit(0x00A0);
        break;
    case '-':
        emitUnit(0x00AD);
        break;
    case '_':
        emitUnit(0x2011);
        break;
    // A backslash before a line end is read as \par.
    case '\r':
    case '\n':
        controlWord("par", false, 0);
        break;
    default:
        break;  // \| \: and the like belong to formulas and indexes
    }
}

void RtfReader::controlWord(std::string_view name, bool hasParameter, int parameter)
{
    // Every control word ends a batch of pending bytes, since it may change the font, and so the
    // code page, of the bytes that follow.
    flushBytes();
    const ControlWord *word = findControlWord(name);
    // \bin is handled before the fallback and destination checks so its data is jumped over even
    // in skipped groups; \bin5 skips the next five bytes, and a missing or negative length skips
    // none.
    if (word && word->action == Action::Binary) {
        // Raw data follows; it must never be read as RTF.
        const qint64 length = hasParameter ? std::max(parameter, 0) : 0;
        m_pos += std::min<qint64>(length, m_end - m_pos);
        return;
    }
    if (m_fallbackToSkip > 0) {
        --m_fallbackToSkip;
        return;
    }
    if (!word)
        return;  // unknown control words are ignored

    GroupState &s = state();
    const Destination destination = s.destination;
    // Nested groups inherit Skip with the rest of the state, so a skipped destination's words are
    // all ignored down to its closing brace.
    if (destination == Destination::Skip)
        return;

    // What applies wherever it stands.
    switch (word->action) {
    case Action::SkipDestination:
        s.destination = Destination::Skip;
        return;
    case Action::AnsiCodePage:
        if (hasParameter)
            setCodePage(parameter);
        return;
    case Action::CodePage:
        setCodePage(word->value);
        return;
    case Action::DefaultFont:
        if (hasParameter)
            m_defaultFont = parameter;
        return;
    case Action::UnicodeSkip:
        s.unicodeSkip = hasParameter ? std::clamp(parameter, 0, 255) : 1;
        return;
    case Action::Unicode:
        if (!hasParameter)
            return;
        // \u takes a signed 16-bit number; larger ones have no character.
        emitUnit(parameter >= -32768 && parameter <= 65535 ? char16_t(parameter & 0xFFFF) : char16_t(0xFFFD));
        m_fallbackToSkip = s.unicodeSkip;
        return;
    default:
        break;
    }

    // In the font table only entry-number and code-page words matter; \f starts a new entry, first
    // saving a previous one that lacked its semicolon.
    if (destination == Destination::FontTable) {
        switch (word->action) {
        case Action::Font:
            commitFont();
            m_fontEntry = hasParameter ? parameter : -1;
            m_fontCharsetCodePage = 0;
            m_fontCodePage = 0;
            break;
        case Action::FontCharset:
            // The charset number is turned into the code page it stands for, or 0 for one that
            // names none, after which the font follows the document's code page.
            m_fontCharsetCodePage = hasParameter ? codePageOfCharset(parameter) : 0;
            setFontCodePage();
            break;
        case Action::FontCodePage:
            m_fontCodePage = hasParameter ? std::max(parameter, 0) : 0;
            setFontCodePage();
            break;
        default:
            break;
        }
        return;
    }
    if (destination == Destination::ColorTable) {
        // A missing parameter counts as 0 and \red300 as 255; other words here return without
        // setting m_colorGiven.
        const int component = std::clamp(parameter, 0, 255);
        switch (word->action) {
        case Action::Red:
            m_red = component;
            break;
        case Action::Green:
            m_green = component;
            break;
        case Action::Blue:
            m_blue = component;
            break;
        default:
            return;
        }
        m_colorGiven = true;
        return;
    }

    CharProps &chars = s.chars;
    switch (word->action) {
    case Action::FontTable:
        s.destination = Destination::FontTable;
        m_fontEntry = -1;
        m_fontName.clear();
        m_fontCharsetCodePage = 0;
        m_fontCodePage = 0;
        break;
    case Action::ColorTable:
        s.destination = Destination::ColorTable;
        m_colors.clear();
        m_red = m_green = m_blue = 0;
        m_colorGiven = false;
        break;
    case Action::Character:
        emitUnit(char16_t(word->value));
        break;
    case Action::Paragraph:
        // A hidden paragraph mark joins its paragraph to the next, as the text is shown.
        if (!chars.hidden)
            endParagraph(s);
        break;
    case Action::Bold:
        chars.bold = switchedOn(hasParameter, parameter);
        break;
    case Action::Italic:
        chars.italic = switchedOn(hasParameter, parameter);
        break;
    case Action::Underline:
        chars.underline = switchedOn(hasParameter, parameter);
        break;
    case Action::UnderlineNone:
        chars.underline = false;
        break;
    case Action::Strike:
        chars.strike = switchedOn(hasParameter, parameter);
        break;
    case Action::Hidden:
        chars.hidden = switchedOn(hasParameter, parameter);
        break;
    // Example: \fs24 is 12 pt; \fs0 or \fs-4 fall back to 24 half points, and anything above 3276
    // becomes 3276, that is 1638 pt.
    case Action::FontSize:
        // Half points; a size of nothing or less is no size, absurd sizes are capped.
        chars.halfPoints = hasParameter && parameter > 0 ? std::min(parameter, 3276) : DefaultHalfPoints;
        break;
    case Action::Font:
        // Font, colour and background numbers are kept as given; charFormat looks them up and
        // ignores those the tables lack.
        chars.font = hasParameter ? parameter : -1;
        break;
    case Action::Color:
        chars.color = hasParameter ? parameter : -1;
        break;
    case Action::Background:
        chars.background = hasParameter ? parameter : -1;
        break;
    case Action::Plain:
        chars = CharProps();
        break;
    case Action::ParagraphDefaults:
        s.alignment = Qt::AlignLeft;
        break;
    case Action::Align:
        s.alignment = Qt::Alignment(word->value);
        break;
    default:
        break;
    }
}

void RtfReader::textByte(uchar byte)
{
    if (byte < 0x20 && byte != '\t')
        return;  // NUL and other control characters are no text
    if (m_fallbackToSkip > 0) {
        --m_fallbackToSkip;
        return;
    }
    literalByte(byte);
}

// Double-byte code pages: a lead byte given as \'hh may be followed by its trail byte written
// as the plain character it is (or as \\, \{ and \}), so that byte goes to the lead byte.
void RtfReader::literalByte(uchar byte)
{
    // ASCII bytes bypass the code page unless a lead byte is waiting: 0x41 becomes U+0041 at once.
    if (byte >= 0x80 || m_trailExpected)
        emitByte(byte);
    else
        emitUnit(byte);
}

// Ready characters end the pending batch first, so they land after the bytes written before them.
void RtfReader::emitUnit(char16_t unit)
{
    flushBytes();
    sinkUnit(unit);
}

void RtfReader::emitByte(uchar byte)
{
    // Bytes of a skipped group are dropped before they can touch the batch or its code page.
    if (state().destination == Destination::Skip)
        return;
    const int codePage = byteCodePage();
    // A change of font code page mid-text closes the batch of the old one.
    if (codePage != m_pendingCodePage) {
        flushBytes();
        m_pendingCodePage = codePage;
    }
    // This code page needs no batching: each byte is one character.
    if (codePage == DefaultCodePage) {
        sinkUnit(cp1252ToUnicode(byte));
        return;
    }
    // Tracks pairing as bytes arrive: in 932 a 0x82 sets the flag and the next byte clears it,
    // whatever that byte is.
    m_trailExpected = !m_trailExpected && isLeadByte(codePage, byte);
    m_pendingBytes.append(char(byte));
}

void RtfReader::flushBytes()
{
    // Reset even with no bytes, so a trail expectation never crosses a control word or brace.
    m_trailExpected = false;
    if (m_pendingBytes.isEmpty())
        return;
    const QString text = m_decoder.decode(m_pendingCodePage, m_pendingBytes);
    m_pendingBytes.clear();
    for (const QChar c : text)
        sinkUnit(c.unicode());
}

void RtfReader::sinkUnit(char16_t unit)
{
    switch (state().destination) {
    case Destination::Text:
        // Hidden text is dropped, not inserted with a hidden format.
        if (!state().chars.hidden)
            appendToRun(unit);
        break;
    case Destination::FontTable:
        // A semicolon ends a font entry; the name is saved under the number its \f gave.
        if (unit == ';')
            commitFont();
        else if (m_fontName.size() < MaxFontNameLength)
            m_fontName.append(QChar(unit));
        break;
    case Destination::ColorTable:
        if (unit == ';')
            commitColor();
        break;
    case Destination::Skip:
        break;
    }
}

// Surrogates come as two \u words; one without its partner becomes U+FFFD, and so do the
// characters that mean structure to a text document (block and frame marks, object places).
// Control characters are dropped.
void RtfReader::appendToRun(char16_t unit)
{
    // Tab is the one control character kept, which is what \tab and \cell produce.
    if (unit < 0x20 && unit != '\t')
        return;
    if (unit == 0x2029 || unit == 0xFDD0 || unit == 0xFDD1 || unit == 0xFFFC)
        unit = 0xFFFD;
    if (QChar::isHighSurrogate(unit)) {
        // Two high surrogates in a row: the first becomes U+FFFD.
        if (m_highSurrogate)
            appendChecked(0xFFFD);
        m_highSurrogate = unit;
        return;
    }
    if (QChar::isLowSurrogate(unit)) {
        if (m_highSurrogate) {
            appendChecked(m_highSurrogate);
            // The low half is appended directly so a pair never splits across two runs;
            // appendChecked can flush only before the high half.
            m_run.append(QChar(unit));
            m_highSurrogate = 0;
        } else {
            appendChecked(0xFFFD);
        }
        return;
    }
    if (m_highSurrogate) {
        appendChecked(0xFFFD);
        m_highSurrogate = 0;
    }
    appendChecked(unit);
}

void RtfReader::appendChecked(char16_t unit)
{
    const CharProps &props = state().chars;
    // A change of properties closes the run; the new run takes the properties of its first
    // character.
    if (!m_run.isEmpty() && m_runProps != props)
        flushRun();
    if (m_run.isEmpty())
        m_runProps = props;
    m_run.append(QChar(unit));
}

void RtfReader::flushRun()
{
    if (m_run.isEmpty())
        return;
    // The format is built from the run's own props, since the group state may have changed since
    // the run began.
    m_cursor.insertText(m_run, charFormat(m_runProps));
    m_run.clear();
}

void RtfReader::endParagraph(const GroupState &props)
{
    // A high surrogate still waiting at a paragraph end has no partner.
    if (m_highSurrogate) {
        appendChecked(0xFFFD);
        m_highSurrogate = 0;
    }
    flushRun();
    QTextBlockFormat block;
    block.setAlignment(props.alignment);
    // The paragraph mark's format gives an empty paragraph its height.
    const QTextCharFormat mark = charFormat(props.chars);
    // These give the ending paragraph its alignment and mark format; insertBlock then starts the
    // next paragraph with the same, until it ends in turn.
    m_cursor.setBlockFormat(block);
    m_cursor.setBlockCharFormat(mark);
    m_cursor.insertBlock(block, mark);
}

void RtfReader::finish()
{
    flushBytes();
    // Once reading stopped at the root's closing brace, state() is the outside state, so the
    // root's saved state gives the last paragraph its alignment and mark format.
    const GroupState last = m_done ? m_finalState : state();
    if (m_highSurrogate) {
        appendChecked(0xFFFD);
        m_highSurrogate = 0;
    }
    flushRun();
    QTextBlockFormat block;
    block.setAlignment(last.alignment);
    m_cursor.setBlockFormat(block);
    m_cursor.setBlockCharFormat(charFormat(last.chars));
}

void RtfReader::setCodePage(int codePage)
{
    flushBytes();
    m_codePage = codePage;
}

int RtfReader::byteCodePage()
{
    int fontCodePage = 0;
    if (state().destination == Destination::FontTable) {
        // A font's name is written in its own code page.
        fontCodePage = m_fontCodePage > 0 ? m_fontCodePage : m_fontCharsetCodePage;
    } else {
        // A group without \f uses the \deff font; a font with no known code page gives 0 here.
        const int font = state().chars.font >= 0 ? state().chars.font : m_defaultFont;
        fontCodePage = m_fontCodePages.value(font, 0);
    }
    if (fontCodePage > 0 && m_decoder.canRead(fontCodePage))
        return fontCodePage;
    // Example: \ansicpg1251 with no font code page reads bytes as 1251 if a decoder for it can be
    // made; a page such as 42, which has no decoder name, falls back to 1252.
    return m_decoder.canRead(m_codePage) ? m_codePage : DefaultCodePage;
}

// An explicit code page wins over the one the character set stands for.
void RtfReader::setFontCodePage()
{
    // Charset and code page words before any \f set no entry's code page, and the next \f resets
    // the fields.
    if (m_fontEntry < 0)
        return;
    const int codePage = m_fontCodePage > 0 ? m_fontCodePage : m_fontCharsetCodePage;
    // Removing the entry lets a later charset that names no code page, such as 2, undo an earlier
    // one for the same font.
    if (codePage > 0)
        m_fontCodePages.insert(m_fontEntry, codePage);
    else
        m_fontCodePages.remove(m_fontEntry);
}

void RtfReader::commitFont()
{
    const QString name = m_fontName.trimmed();
    m_fontName.clear();
    // A nameless entry or one without a number is dropped; a repeated number takes the later name.
    if (m_fontEntry >= 0 && !name.isEmpty())
        m_fonts.insert(m_fontEntry, name);
}

void RtfReader::commitColor()
{
    // Example: \red255\green0\blue0; adds QColor(255, 0, 0), while a bare ; adds an invalid colour
    // meaning the default.
    m_colors.push_back(m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
    m_red = m_green = m_blue = 0;
    m_colorGiven = false;
}

QColor RtfReader::tableColor(int index) const
{
    // Out-of-range and negative indexes, -1 among them, give an invalid colour, which charFormat
    // leaves unset.
    if (index < 0 || index >= int(m_colors.size()))
        return QColor();
    return m_colors[size_t(index)];
}

QTextCharFormat RtfReader::charFormat(const CharProps &props) const
{
    QTextCharFormat format;
    // A font number missing from the table sets no family, so the document's own default font
    // applies.
    const auto font = m_fonts.constFind(props.font >= 0 ? props.font : m_defaultFont);
    if (font != m_fonts.constEnd())
        format.setFontFamilies({*font});
    // Half points to points: 24 gives 12.0, 21 gives 10.5.
    format.setFontPointSize(props.halfPoints / 2.0);
    format.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(props.italic);
    format.setFontUnderline(props.underline);
    format.setFontStrikeOut(props.strike);
    if (const QColor color = tableColor(props.color); color.isValid())
        format.setForeground(color);
    if (const QColor color = tableColor(props.background); color.isValid())
        format.setBackground(color);
    return format;
}

} // namespace

void readRtf(const QByteArray &rtf, QTextDocument *document)
{
    // A null document is left alone; otherwise its old content is cleared before reading.
    if (!document)
        return;
    // Nobody undoes a load; recording it would only cost time and memory.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    RtfReader(rtf, document).read();
    document->setUndoRedoEnabled(undo);
}

} // namespace tk
