#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QStringDecoder;

namespace tk {

// The Windows code page a font's character set stands for (the charset numbers of font
// tables), or 0 when the set names none and the text's own code page applies (the default and
// symbol sets, and numbers no code page belongs to).
int codePageOfCharset(int charset);

// Whether byte starts a two-byte character in codePage. Only the double-byte Windows code pages
// (932, 936, 949, 950, 1361) have such bytes.
bool isLeadByte(int codePage, uchar byte);

// Turns bytes of a Windows or DOS code page into text. Code page 1252 is read from a table of
// our own; the other Windows ANSI code pages, the DOS ones and Mac Roman are read with the
// platform's decoder, made once per code page and kept. Code pages it cannot read are read as
// 1252.
class CodePageDecoder
{
public:
    CodePageDecoder();
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder &) = delete;
    CodePageDecoder &operator=(const CodePageDecoder &) = delete;

    // Whether codePage is read as itself, not as 1252.
    bool canRead(int codePage);

    // Bytes that cannot be read, a lead byte without its trail byte among them, become U+FFFD.
    QString decode(int codePage, const QByteArray &bytes);

private:
    QStringDecoder *decoderFor(int codePage);

    std::vector<std::pair<int, std::unique_ptr<QStringDecoder>>> m_decoders;  // null: none
};

} // namespace tk
