#include "codepagedecoder.h"

#include "toolkit/codecs/codepage1252.h"

#include <QStringDecoder>

namespace tk {

namespace {

constexpr int TableCodePage = 1252;
// What the platform's decoders put for a byte sequence that has no character.
constexpr char16_t Substitute = 0x1A;

// Only code pages that map one or two bytes to a character are asked for: a name that reached
// a stateful or wide encoding would read the bytes around it wrongly.
QByteArray decoderName(int codePage)
{
    switch (codePage) {
    case 874:
        return "windows-874";
    case 932:
        return "windows-31j";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "windows-950";
    case 10000:
        return "macintosh";
    default:
        break;
    }
    if (codePage >= 1250 && codePage <= 1258)
        return "windows-" + QByteArray::number(codePage);
    if (codePage == 437 || codePage == 737 || codePage == 775 || (codePage >= 850 && codePage <= 869))
        return "IBM" + QByteArray::number(codePage);
    return QByteArray();
}

} // namespace

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
    case 255:
        return 437;
    default:
        return 0;
    }
}

bool isLeadByte(int codePage, uchar byte)
{
    switch (codePage) {
    case 932:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
        return byte >= 0x81 && byte <= 0xFE;
    case 1361:
        return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) || (byte >= 0xE0 && byte <= 0xF9);
    default:
        return false;
    }
}

CodePageDecoder::CodePageDecoder() = default;
CodePageDecoder::~CodePageDecoder() = default;

bool CodePageDecoder::canRead(int codePage)
{
    return codePage == TableCodePage || decoderFor(codePage);
}

QString CodePageDecoder::decode(int codePage, const QByteArray &bytes)
{
    QStringDecoder *decoder = codePage == TableCodePage ? nullptr : decoderFor(codePage);
    QString text;
    if (!decoder) {
        text.reserve(bytes.size());
        for (const char byte : bytes)
            text.append(QChar(cp1252ToUnicode(uchar(byte))));
        return text;
    }
    // A lead byte at the very end has lost its partner; the decoder would drop it silently.
    bool trailExpected = false;
    for (const char byte : bytes)
        trailExpected = !trailExpected && isLeadByte(codePage, uchar(byte));
    text = decoder->decode(trailExpected ? bytes.chopped(1) : bytes);
    // Bytes without a character come out as the substitute or as C1 controls, never as text.
    const bool substituteGiven = bytes.contains(char(Substitute));
    for (QChar &c : text) {
        if ((c.unicode() == Substitute && !substituteGiven) || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
            c = QChar::ReplacementCharacter;
    }
    if (trailExpected)
        text.append(QChar(QChar::ReplacementCharacter));
    return text;
}

QStringDecoder *CodePageDecoder::decoderFor(int codePage)
{
    for (const auto &[page, decoder] : m_decoders) {
        if (page == codePage)
            return decoder.get();
    }
    // Only the few code pages named above are ever kept, whatever a document asks for.
    const QByteArray name = decoderName(codePage);
    if (name.isEmpty())
        return nullptr;
    auto decoder = std::make_unique<QStringDecoder>(name.constData(), QStringDecoder::Flag::Stateless);
    if (!decoder->isValid())
        decoder.reset();
    QStringDecoder *result = decoder.get();
    m_decoders.emplace_back(codePage, std::move(decoder));
    return result;
}

} // namespace tk
