/*
 * Finds the byte range of each JSON value. scanJson first checks the whole text with Qt's parser,
 * then a Scanner walks it once, recursing through objects and arrays and recording start, end,
 * keys and key offsets. Because the text is known to be valid, the scanner tracks only boundaries
 * and steps over separators without checking them.
 */
#include "jsonspans.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tk {

namespace {

class Scanner
{
public:
    explicit Scanner(const QByteArray &text)
        : m_text(text)
    {
    }

    // The text is valid JSON (checked before): the scan only has to find the boundaries.
    JsonSpan value()
    {
        skipSpace();
        JsonSpan span;
        span.start = m_at;
        const char c = peek();
        if (c == '{') {
            span.kind = JsonSpan::Object;
            ++m_at;
            skipSpace();
            while (peek() != '}') {
                span.keyStarts.push_back(m_at);
                // The key is decoded from its quoted form, so an escaped key matches its plain
                // spelling in member().
                const int keyEnd = stringEnd(m_at);
                span.keys.push_back(decodedString(m_text.mid(m_at, keyEnd - m_at)));
                m_at = keyEnd;
                skipSpace();
                ++m_at; // ':'
                span.items.push_back(value());
                skipSpace();
                if (peek() == ',') {
                    ++m_at;
                    skipSpace();
                }
            }
            ++m_at;
        } else if (c == '[') {
            span.kind = JsonSpan::Array;
            ++m_at;
            skipSpace();
            while (peek() != ']') {
                span.items.push_back(value());
                skipSpace();
                if (peek() == ',') {
                    ++m_at;
                    skipSpace();
                }
            }
            ++m_at;
        } else if (c == '"') {
            m_at = stringEnd(m_at);
        } else {
            // A number, true, false or null runs until whitespace, a comma or a closing bracket,
            // or until the end of the text.
            while (m_at < m_text.size() && !isDelimiter(m_text.at(m_at)))
                ++m_at;
        }
        span.end = m_at;
        return span;
    }

private:
    char peek() const { return m_at < m_text.size() ? m_text.at(m_at) : '\0'; }

    void skipSpace()
    {
        while (m_at < m_text.size() && isSpace(m_text.at(m_at)))
            ++m_at;
    }

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool isDelimiter(char c) { return isSpace(c) || c == ',' || c == '}' || c == ']'; }

    // One past the closing quote of the string that opens at start.
    int stringEnd(int start) const
    {
        int i = start + 1;
        while (i < m_text.size() && m_text.at(i) != '"')
            i += m_text.at(i) == '\\' ? 2 : 1;
        return i + 1;
    }

    static QString decodedString(const QByteArray &quoted)
    {
        // Wrapping the quoted key in an array gives Qt's parser a one-element array, whose element
        // is the unescaped string.
        return QJsonDocument::fromJson('[' + quoted + ']').array().at(0).toString();
    }

    const QByteArray &m_text;
    int m_at = 0;
};

} // namespace

const JsonSpan *JsonSpan::member(const QString &key) const
{
    for (size_t i = 0; i < keys.size(); ++i) {
        // Linear search that returns the first match, so with duplicate keys the earlier member
        // wins.
        if (keys[i] == key)
            return &items[i];
    }
    return nullptr;
}

std::optional<JsonSpan> scanJson(const QByteArray &text)
{
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return Scanner(text).value();
}

} // namespace tk
