#include "icondecoder.h"

#include "toolkit/toolkiterror.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace tk {

namespace {

// Larger than any icon a window system shows; a header asking for more is broken.
constexpr int MaxSide = 1024;
// All of a file's images together, in pixels: room for every size an icon holds, but not for a
// small file whose entries all point at one large image, each decoded anew.
constexpr qsizetype MaxPixels = 4 * qsizetype(MaxSide) * MaxSide;
constexpr qsizetype DirectoryBytes = 6;
constexpr qsizetype EntryBytes = 16;
constexpr quint32 InfoHeaderBytes = 40;

[[noreturn]] void fail(const QString &sourceName, const QString &reason)
{
    throw GraphicError(QStringLiteral("%1: %2").arg(sourceName, reason));
}

quint16 word(const uchar *at)
{
    return qFromLittleEndian<quint16>(at);
}

quint32 dword(const uchar *at)
{
    return qFromLittleEndian<quint32>(at);
}

// Bytes of one bitmap row, padded to four.
qsizetype rowBytes(int width, int bitsPerPixel)
{
    return ((qsizetype(width) * bitsPerPixel + 31) / 32) * 4;
}

// Takes width x height pixels (each side checked already) from what the file's images may still
// have; fails when the file's images would take more than they may.
void takePixels(qsizetype &pixelsLeft, int width, int height, const QString &sourceName)
{
    const qsizetype pixels = qsizetype(width) * height;
    if (pixels > pixelsLeft)
        fail(sourceName, QStringLiteral("the icon's images together are larger than an icon can be"));
    pixelsLeft -= pixels;
}

QImage decodePng(const QByteArray &bytes, const QString &sourceName, int index, qsizetype &pixelsLeft)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "PNG");
    const QSize size = reader.size();
    if (!size.isValid())
        fail(sourceName, QStringLiteral("image %1 is a broken PNG image").arg(index + 1));
    if (size.width() > MaxSide || size.height() > MaxSide)
        fail(sourceName, QStringLiteral("image %1: a picture of %2 x %3 is not possible in an icon").arg(index + 1).arg(size.width()).arg(size.height()));
    takePixels(pixelsLeft, size.width(), size.height(), sourceName);
    const QImage image = reader.read();
    if (image.isNull() || image.size() != size)
        fail(sourceName, QStringLiteral("image %1 is a broken PNG image").arg(index + 1));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A bitmap stored the icon's way: the header's height counts the colour rows and the mask
// rows, both stored bottom row first.
QImage decodeBitmap(const QByteArray &bytes, const QString &sourceName, int index, qsizetype &pixelsLeft)
{
    const auto broken = [&](const QString &what) {
        fail(sourceName, QStringLiteral("image %1: %2").arg(index + 1).arg(what));
    };
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < qsizetype(InfoHeaderBytes))
        broken(QStringLiteral("the bitmap header is cut short"));
    const quint32 headerBytes = dword(data);
    const qint32 width = qint32(dword(data + 4));
    const qint32 doubledHeight = qint32(dword(data + 8));
    const int bitsPerPixel = word(data + 14);
    const quint32 compression = dword(data + 16);
    const quint32 coloursUsed = dword(data + 32);
    if (headerBytes < InfoHeaderBytes || headerBytes > quint32(size))
        broken(QStringLiteral("the bitmap header's size %1 is not possible").arg(headerBytes));
    if (width < 1 || width > MaxSide || doubledHeight < 2 || doubledHeight > 2 * MaxSide || doubledHeight % 2)
        broken(QStringLiteral("a bitmap of %1 x %2 is not possible in an icon").arg(width).arg(doubledHeight));
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
        broken(QStringLiteral("bitmaps of %1 bits a pixel are not supported").arg(bitsPerPixel));
    if (compression != 0)
        broken(QStringLiteral("compressed bitmaps are not supported"));
    const int height = doubledHeight / 2;
    takePixels(pixelsLeft, width, height, sourceName);

    QList<QRgb> palette;
    qsizetype at = headerBytes;
    if (bitsPerPixel <= 8) {
        const quint32 entries = coloursUsed ? coloursUsed : 1u << bitsPerPixel;
        if (entries > 256u || at + qsizetype(entries) * 4 > size)
            broken(QStringLiteral("the colour table is cut short"));
        palette.reserve(qsizetype(entries));
        for (quint32 i = 0; i < entries; ++i, at += 4)
            palette.append(qRgb(data[at + 2], data[at + 1], data[at]));
    }
    const qsizetype colourRow = rowBytes(width, bitsPerPixel);
    const qsizetype maskRow = rowBytes(width, 1);
    const qsizetype colours = at;
    const qsizetype mask = colours + colourRow * height;
    // A 32-bit bitmap's own alpha is what Qt shows; its mask may be left out.
    const qsizetype needed = bitsPerPixel == 32 ? mask : mask + maskRow * height;
    if (needed > size)
        broken(QStringLiteral("the pixels are cut short"));

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        broken(QStringLiteral("no memory for a bitmap of %1 x %2").arg(width).arg(height));
    for (int y = 0; y < height; ++y) {
        const uchar *row = data + colours + colourRow * (height - 1 - y);
        // Only bitmaps that have a mask point into it.
        const uchar *maskBits = bitsPerPixel == 32 ? nullptr : data + mask + maskRow * (height - 1 - y);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb pixel = 0;
            switch (bitsPerPixel) {
            case 32:
                out[x] = qPremultiply(qRgba(row[x * 4 + 2], row[x * 4 + 1], row[x * 4], row[x * 4 + 3]));
                continue;
            case 24:
                pixel = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
                break;
            default: {
                // Indexes of 1, 4 or 8 bits, the leftmost pixel in the highest bits; one the
                // table does not hold shows black.
                const int bit = x * bitsPerPixel;
                const int shift = 8 - bitsPerPixel - bit % 8;
                const int entry = (row[bit / 8] >> shift) & ((1 << bitsPerPixel) - 1);
                pixel = entry < palette.size() ? palette.at(entry) : qRgb(0, 0, 0);
                break;
            }
            }
            const bool transparent = (maskBits[x / 8] >> (7 - x % 8)) & 1;
            out[x] = transparent ? 0 : pixel;
        }
    }
    return image;
}

} // namespace

QList<QImage> decodeIcon(const QByteArray &data, const QString &sourceName)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    if (data.size() < DirectoryBytes || word(bytes) != 0 || (word(bytes + 2) != 1 && word(bytes + 2) != 2))
        fail(sourceName, QStringLiteral("this is not an icon file"));
    const int count = word(bytes + 4);
    if (count == 0)
        fail(sourceName, QStringLiteral("the icon file holds no image"));
    if (DirectoryBytes + qsizetype(count) * EntryBytes > data.size())
        fail(sourceName, QStringLiteral("the list of the icon's images is cut short"));
    QList<QImage> images;
    images.reserve(count);
    qsizetype pixelsLeft = MaxPixels;
    for (int i = 0; i < count; ++i) {
        const uchar *entry = bytes + DirectoryBytes + qsizetype(i) * EntryBytes;
        const qsizetype length = dword(entry + 8);
        const qsizetype offset = dword(entry + 12);
        if (offset < DirectoryBytes || length < 8 || offset > data.size() || length > data.size() - offset)
            fail(sourceName, QStringLiteral("image %1 lies outside the file").arg(i + 1));
        const QByteArray image = QByteArray::fromRawData(data.constData() + offset, length);
        if (image.startsWith("\x89PNG\r\n\x1a\n"))
            images.append(decodePng(image, sourceName, i, pixelsLeft));
        else
            images.append(decodeBitmap(image, sourceName, i, pixelsLeft));
    }
    return images;
}

} // namespace tk
