// The program's own reading of icon files gives the pixels Qt's icon reader gives, for every
// kind of bitmap an icon holds, and a clear error for a broken file.

#include "programs/settings/settingsprogram.h"
#include "tests/testsupport/testsupport.h"
#include "toolkit/codecs/icondecoder.h"
#include "toolkit/toolkiterror.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

#include <functional>

namespace {

// Writes the value as two little-endian bytes whatever the host's byte order, since every field of
// an icon file is little-endian.
void appendWord(QByteArray &to, quint16 value)
{
    const quint16 little = qToLittleEndian(value);
    to.append(reinterpret_cast<const char *>(&little), 2);
}

// Same as appendWord for a four-byte field.
void appendDword(QByteArray &to, quint32 value)
{
    const quint32 little = qToLittleEndian(value);
    to.append(reinterpret_cast<const char *>(&little), 4);
}

// Bitmap rows in an icon are padded to a multiple of four bytes. A 13-pixel 1-bit row of 2 bytes
// gets 2 zero bytes, and a 17-pixel 24-bit row of 51 bytes gets 1.
void padRow(QByteArray &row)
{
    while (row.size() % 4)
        row.append('\0');
}

// A bitmap as an icon stores it: header, colour table, colour rows and mask rows, bottom row
// first. pixel gives an index into the table (up to 8 bits) or 0xAARRGGBB; hidden, the mask.
QByteArray iconBitmap(int width, int height, int bits, const QList<QRgb> &table,
                      const std::function<quint32(int, int)> &pixel, const std::function<bool(int, int)> &hidden)
{
    QByteArray out;
    // The 40-byte header: size, width, doubled height, one plane, bits per pixel, then
    // compression, image size and two resolutions all 0, then the number of table colours and 0
    // important colours.
    appendDword(out, 40);
    appendDword(out, quint32(width));
    // The height counts the colour rows and the mask rows together, so the decoder sees twice the
    // real height.
    appendDword(out, quint32(height * 2));
    appendWord(out, 1);
    appendWord(out, quint16(bits));
    appendDword(out, 0);
    appendDword(out, 0);
    appendDword(out, 0);
    appendDword(out, 0);
    // The table's length goes in the colours-used field, 32 bytes into the header; the "4096
    // colours" row overwrites this field.
    appendDword(out, quint32(table.size()));
    appendDword(out, 0);
    // Each table entry is stored blue, green, red, then a zero byte.
    for (QRgb colour : table) {
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append('\0');
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row;
        if (bits <= 8) {
            // Packed rows hold (width * bits + 7) / 8 bytes; 13 pixels at 1 bit give 2 bytes.
            row.fill('\0', (width * bits + 7) / 8);
            for (int x = 0; x < width; ++x) {
                const int bit = x * bits;
                // Pixels fill each byte from its high bits. At 4 bits, x = 0 shifts by 4 into the
                // high nibble and x = 1 shifts by 0 into the low one. The pixel value must fit in
                // bits or it spills into its neighbour.
                row[bit / 8] = char(uchar(row[bit / 8]) | uchar(pixel(x, y) << (8 - bits - bit % 8)));
            }
        } else {
            // Deeper bitmaps store blue, green, red per pixel, and 32-bit ones add alpha.
            for (int x = 0; x < width; ++x) {
                const quint32 value = pixel(x, y);
                row.append(char(qBlue(value)));
                row.append(char(qGreen(value)));
                row.append(char(qRed(value)));
                if (bits == 32)
                    row.append(char(qAlpha(value)));
            }
        }
        padRow(row);
        out.append(row);
    }
    // The mask is 1 bit per pixel, bottom row first, with the leftmost pixel in the high bit. A
    // set bit marks the pixel as hidden.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row((width + 7) / 8, '\0');
        for (int x = 0; x < width; ++x) {
            if (hidden(x, y))
                row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
        }
        padRow(row);
        out.append(row);
    }
    return out;
}

// An icon file holding the images, with the sizes and depth its directory names.
QByteArray iconFile(const QList<QByteArray> &images, int bits = 0)
{
    // Directory: a zero word, type 1 for an icon, the count, then one 16-byte entry per image.
    // Each entry has zero width, height, colour count and reserved bytes, one plane, the given
    // depth, the image's size and its offset.
    QByteArray out;
    appendWord(out, 0);
    appendWord(out, 1);
    appendWord(out, quint16(images.size()));
    // Images follow the whole directory, so a single image starts at 6 + 16 = 22.
    quint32 offset = quint32(6 + 16 * images.size());
    for (const QByteArray &image : images) {
        out.append(char(0));
        out.append(char(0));
        out.append(char(0));
        out.append(char(0));
        appendWord(out, 1);
        appendWord(out, quint16(bits));
        appendDword(out, quint32(image.size()));
        appendDword(out, offset);
        offset += quint32(image.size());
    }
    for (const QByteArray &image : images)
        out.append(image);
    return out;
}

// Encodes the image as PNG bytes, as an icon may hold a PNG in place of a bitmap.
QByteArray pngOf(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// Collects every image Qt's "ico" reader returns, converted to premultiplied ARGB32 so it compares
// directly with decodeIcon's results.
QList<QImage> readByQt(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QList<QImage> images;
    // Stops at the first null image, or when the reader cannot move to another one.
    for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
        images.append(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        if (!reader.jumpToNextImage())
            break;
    }
    return images;
}

// Gives values 0 to 15, small enough for any depth of 4 bits or more.
const auto pattern = [](int x, int y) { return quint32((x * 7 + y * 3) % 16); };
// Hides pixels such as (0,0), (5,0) and (3,1), scattered in every row.
const auto checkerHidden = [](int x, int y) { return (x + 2 * y) % 5 == 0; };
const auto noneHidden = [](int, int) { return false; };

QList<QRgb> ramp(int entries)
{
    QList<QRgb> table;
    for (int i = 0; i < entries; ++i)
        table.append(qRgb(i * 37 % 256, 255 - i * 11 % 256, i * 90 % 256));
    return table;
}

} // namespace

class TestIconDecoder : public QObject
{
    Q_OBJECT

private slots:
    void pixelsAreQtsReaders_data();
    void pixelsAreQtsReaders();
    void programIconIsTheFilesPixels();
    void brokenFilesRaiseClearErrors_data();
    void brokenFilesRaiseClearErrors();
    void everyDamageGivesImagesOrAnError();
};

void TestIconDecoder::pixelsAreQtsReaders_data()
{
    QTest::addColumn<QByteArray>("file");
    // Qt's reader shows a 24-bit bitmap whole; its mask, as icons mean it, makes the pixels
    // it covers (those of checkerHidden) transparent.
    QTest::addColumn<bool>("maskOverQt");
    // The real icon shipped with the settings program, read from the source tree.
    QTest::newRow("the program's icon: 4 bits, masked")
        << readWholeFile(QStringLiteral(SETTINGS_SOURCE_DIR "/programs/settings/mainicon.ico")) << false;
    // An odd width leaves unused bits in the packed row and needs row padding.
    QTest::newRow("1 bit, masked, odd width")
        << iconFile({iconBitmap(13, 9, 1, {qRgb(10, 20, 30), qRgb(250, 240, 230)},
                                [](int x, int y) { return quint32((x ^ y) & 1); }, checkerHidden)})
        << false;
    QTest::newRow("4 bits, a short table")
        << iconFile({iconBitmap(16, 16, 4, ramp(16), [](int x, int y) { return pattern(x, y) % 16; }, checkerHidden)})
        << false;
    // Only three table entries, with indices 0 to 2 drawn from (x + y) % 3.
    QTest::newRow("8 bits, three colours used")
        << iconFile({iconBitmap(20, 11, 8, ramp(3), [](int x, int y) { return quint32((x + y) % 3); }, noneHidden)})
        << false;
    // Only this row expects masked pixels to be cleared on top of Qt's result.
    QTest::newRow("24 bits, masked")
        << iconFile({iconBitmap(17, 15, 24, {}, [](int x, int y) { return qRgb(x * 15, y * 17, (x * y) % 256); },
                                checkerHidden)})
        << true;
    QTest::newRow("32 bits, its own alpha")
        << iconFile({iconBitmap(16, 16, 32, {},
                                [](int x, int y) { return qRgba(x * 16, y * 16, 200, (x * 16 + y) % 256); },
                                checkerHidden)})
        << false;
    // Alpha rises with x + y, so the PNG carries partial transparency.
    QImage shaded(24, 24, QImage::Format_ARGB32);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x)
            shaded.setPixel(x, y, qRgba(x * 10, 255 - y * 10, 128, (x + y) * 5));
    }
    // The PNG's directory entry also says 0 bits, as iconFile gives one depth to every entry.
    QTest::newRow("two sizes, one of them PNG")
        << iconFile({iconBitmap(16, 16, 4, ramp(16), [](int x, int y) { return pattern(x, y); }, checkerHidden),
                     pngOf(shaded)})
        << false;
}

void TestIconDecoder::pixelsAreQtsReaders()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, maskOverQt);
    QList<QImage> expected = readByQt(file);
    if (maskOverQt) {
        for (QImage &image : expected) {
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    // Masked pixels become 0, fully transparent black, the pixel the decoder is
                    // expected to give.
                    if (checkerHidden(x, y))
                        image.setPixel(x, y, 0);
                }
            }
        }
    }
    QVERIFY(!expected.isEmpty());
    const QList<QImage> decoded = tk::decodeIcon(file, QStringLiteral("test.ico"));
    QCOMPARE(decoded.size(), expected.size());
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        // The decoder must return the same format as readByQt, or the image comparison would fail
        // even with equal pixels.
        QCOMPARE(decoded.at(i).format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(decoded.at(i), expected.at(i));
    }
}

void TestIconDecoder::programIconIsTheFilesPixels()
{
    const QIcon icon = settingsProgram().windowIcon();
    const QList<QImage> expected = readByQt(readWholeFile(QStringLiteral(":/mainicon.ico")));
    QCOMPARE(expected.size(), 1);
    const QSize size = expected.first().size();
    // The window icon must offer exactly the one size stored in the resource, with the same
    // pixels.
    QCOMPARE(icon.availableSizes(), QList<QSize>{size});
    QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected.first());
}

void TestIconDecoder::brokenFilesRaiseClearErrors_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    const QByteArray bitmap = iconBitmap(16, 16, 4, ramp(16), pattern, checkerHidden);
    const QByteArray good = iconFile({bitmap});
    // Returns a copy of the good file with bytes overwritten at the offset; the directory is left
    // unchanged.
    const auto changed = [&good](qsizetype at, QByteArray bytes) {
        QByteArray file = good;
        file.replace(at, bytes.size(), bytes);
        return file;
    };
    // The bitmap starts after the directory (6 bytes) and its one entry (16).
    constexpr qsizetype Header = 22;
    QTest::newRow("empty") << QByteArray() << QStringLiteral("not an icon file");
    // Type 3 marks a cursor rather than an icon.
    QTest::newRow("a cursor's type, then nonsense") << QByteArray("\0\0\3\0\1\0", 6) << QStringLiteral("not an icon file");
    // An icon directory that lists zero images.
    QTest::newRow("no image") << QByteArray("\0\0\1\0\0\0", 6) << QStringLiteral("holds no image");
    // Fifteen bytes end inside the 16-byte directory entry.
    QTest::newRow("directory cut short") << good.left(15) << QStringLiteral("cut short");
    // One byte short, so the image's listed size runs past the end.
    QTest::newRow("image past the end") << good.left(good.size() - 1) << QStringLiteral("outside the file");
    QTest::newRow("header of 12 bytes") << changed(Header, QByteArray("\x0c\0\0\0", 4))
                                        << QStringLiteral("header's size 12");
    QTest::newRow("no width") << changed(Header + 4, QByteArray(4, '\0')) << QStringLiteral("not possible");
    // 0x21 is 33, an odd value that cannot be colour rows plus mask rows of equal height.
    QTest::newRow("odd doubled height") << changed(Header + 8, QByteArray("\x21\0\0\0", 4))
                                        << QStringLiteral("not possible");
    QTest::newRow("a million pixels wide") << changed(Header + 4, QByteArray("\x40\x42\x0f\0", 4))
                                           << QStringLiteral("not possible");
    // The bits-per-pixel word sits 14 bytes into the header.
    QTest::newRow("16 bits a pixel") << changed(Header + 14, QByteArray("\x10\0", 2)) << QStringLiteral("16 bits");
    // The compression field, 16 bytes into the header, set to 2.
    QTest::newRow("compressed") << changed(Header + 16, QByteArray("\2\0\0\0", 4)) << QStringLiteral("compressed");
    QTest::newRow("a table of 4096 colours") << changed(Header + 32, QByteArray("\0\x10\0\0", 4))
                                             << QStringLiteral("colour table");
    // The directory names the shortened size, so the image lies inside the file, but its mask rows
    // lack two bytes.
    QByteArray shortPixels = iconFile({bitmap.left(bitmap.size() - 2)});
    QTest::newRow("mask cut short") << shortPixels << QStringLiteral("pixels are cut short");
    QByteArray png = pngOf(QImage(8, 8, QImage::Format_ARGB32));
    QTest::newRow("broken PNG") << iconFile({png.left(png.size() / 2)}) << QStringLiteral("broken PNG");
    QTest::newRow("a PNG wider than an icon") << iconFile({pngOf(QImage(2000, 4, QImage::Format_ARGB32))})
                                             << QStringLiteral("2000 x 4 is not possible");
    // A small file whose directory lists one large image a hundred times: each would be
    // decoded anew, a gigabyte from a quarter of a megabyte.
    const auto blank = [](int, int) { return quint32(0); };
    // 40 header bytes, an 8-byte table and two 128-byte-wide planes of 1024 rows come to 262,192
    // bytes.
    QByteArray listedAgain = iconFile({iconBitmap(1024, 1024, 1, ramp(2), blank, noneHidden)}, 1);
    const QByteArray entry = listedAgain.mid(6, 16);
    QByteArray moreEntries;
    for (int i = 1; i < 100; ++i)
        moreEntries.append(entry);
    // The image count becomes 100 (0x64).
    listedAgain.replace(4, 2, QByteArray("\x64\0", 2));
    // The 99 copies go right after the first entry, ahead of the image data.
    listedAgain.insert(22, moreEntries);
    // Every entry still names the one image, after the longer directory.
    for (int i = 0; i < 100; ++i)
        listedAgain.replace(6 + 16 * i + 12, 4, QByteArray::fromRawData("\x46\x06\0\0", 4));
    QTest::newRow("one large image listed a hundred times") << listedAgain << QStringLiteral("together are larger");
}

void TestIconDecoder::brokenFilesRaiseClearErrors()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    // The failure must be a graphic error that names the file and contains the expected reason.
    verifyGraphicError([&file] { tk::decodeIcon(file, QStringLiteral("broken.ico")); }, QStringLiteral("broken.ico"), reason);
}

// Each byte of a real icon set to 0 and to 255 in turn, and the file cut at every length: the
// reader gives images or a GraphicError, never reads outside the data (the sanitizers watch).
void TestIconDecoder::everyDamageGivesImagesOrAnError()
{
    const QByteArray icon = readWholeFile(QStringLiteral(SETTINGS_SOURCE_DIR "/programs/settings/mainicon.ico"));
    QList<QByteArray> damaged;
    // Each byte gives three damaged files: set to 0, set to 255, and the file cut just before it.
    // The cut at 0 yields the empty file.
    for (qsizetype at = 0; at < icon.size(); ++at) {
        for (const char value : {'\0', '\xff'}) {
            QByteArray copy = icon;
            copy[at] = value;
            damaged.append(copy);
        }
        damaged.append(icon.left(at));
    }
    int errors = 0;
    // Only GraphicError is caught, so any other exception fails the test.
    for (const QByteArray &data : std::as_const(damaged)) {
        try {
            for (const QImage &image : tk::decodeIcon(data, QStringLiteral("damaged.ico")))
                QVERIFY(!image.isNull());
        } catch (const tk::GraphicError &) {
            // The icon.size() cut copies are meant to land here, since truncating drops part of
            // the image; changed bytes may decode either way.
            ++errors;
        }
    }
    // Cutting the file anywhere loses part of it.
    QVERIFY(errors >= icon.size());
}

QTEST_MAIN(TestIconDecoder)
#include "tst_icondecoder.moc"
