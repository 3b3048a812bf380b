/*
 * Checks the toolkit's JPEG decoder against a baseline card photograph, images written by Qt's own
 * JPEG writer and a CMYK file from the test resources. Byte helpers walk the JPEG marker segments.
 * With them the tests assert the photo's header fields and build damaged copies by changing single
 * bytes. Decodes must match Qt's decoder pixel for pixel. Damaged data must raise a graphic error
 * naming the file and a reason. The format registry must load the photo into a Picture and leave
 * the Picture unchanged when a later load fails.
 */
#include "tests/testsupport/testsupport.h"
#include "toolkit/graphicformats.h"
#include "toolkit/codecs/jpegdecoder.h"
#include "toolkit/picture.h"
#include "toolkit/toolkiterror.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTest>

namespace {

// The file is read once, on the first call, and the same bytes are returned after that. Rows that
// copy and alter it never change these bytes.
QByteArray cardPhoto()
{
    static const QByteArray data = readWholeFile(QStringLiteral(SETTINGS_SOURCE_DIR "/programs/settings/card.jpg"));
    return data;
}

unsigned bigEndian16(const QByteArray &data, qsizetype at)
{
    // Reads two bytes as a big-endian number; for ff d8 this gives 0xffd8.
    return unsigned(uchar(data.at(at))) << 8 | uchar(data.at(at + 1));
}

// Offset of the first marker segment of the given type, walking the segments from SOI up to the
// start of the scan; -1 if there is none.
qsizetype segmentOffset(const QByteArray &data, uchar marker)
{
    // Skips the two-byte start-of-image marker. The walk stops at the first byte that is not 0xff,
    // so junk between segments makes every later marker unfindable.
    qsizetype at = 2;
    while (at + 4 <= data.size() && uchar(data.at(at)) == 0xff) {
        const uchar type = uchar(data.at(at + 1));
        if (type == marker)
            return at;
        if (type == 0xda)
            break;
        // A segment's length field counts its own two bytes but not the marker. For example, an
        // APP0 segment at offset 2 with length 16 puts the next marker at 2 + 2 + 16 = 20.
        at += 2 + bigEndian16(data, at + 2);
    }
    return -1;
}

// Takes the data by value, so each broken row alters its own copy and the photo stays whole.
QByteArray withByte(QByteArray data, qsizetype at, char value)
{
    data[at] = value;
    return data;
}

QByteArray encodedByQt(const QImage &image, bool progressive)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    writer.setProgressiveScanWrite(progressive);
    // qFatal ends the whole test run, because a data row cannot be built without the encoded
    // bytes.
    if (!writer.write(image))
        qFatal("Qt could not write a JPEG: %s", qPrintable(writer.errorString()));
    return data;
}

QImage grayRamp()
{
    // 37 by 23 is a multiple of neither 8 nor 16, so the encoder must handle partial blocks at the
    // right and bottom edges. As a worked value, pixel (36, 22) gets (252 + 110) % 256 = 106.
    QImage image(37, 23, QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.scanLine(y)[x] = uchar((x * 7 + y * 5) % 256);
    }
    return image;
}

// Describes where two decodes differ, so a rounding difference is reported, not hidden.
QString differences(const QImage &ours, const QImage &theirs)
{
    if (ours.size() != theirs.size())
        return QStringLiteral("sizes differ");
    int count = 0;
    int largest = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < ours.height(); ++y) {
        // Reading scan lines as QRgb needs both images in a 32-bit format. The caller converts
        // Qt's decode to RGB32 and checks that ours is RGB32 first.
        const auto *a = reinterpret_cast<const QRgb *>(ours.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(theirs.constScanLine(y));
        for (int x = 0; x < ours.width(); ++x) {
            if (a[x] == b[x])
                continue;
            if (count++ == 0)
                first = QPoint(x, y);
            largest = std::max({largest, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
        }
    }
    // An empty string means the two images are identical.
    if (count == 0)
        return {};
    return QStringLiteral("%1 pixels differ, by up to %2 per channel; first at (%3, %4)")
        .arg(count)
        .arg(largest)
        .arg(first.x())
        .arg(first.y());
}

} // namespace

class TestJpegDecoder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cardPhotoDecodesAtItsSize();
    void cardPhotoIsBaselineJfifAt72Dpi();
    void agreesWithQtDecoder_data();
    void agreesWithQtDecoder();
    void brokenDataIsAnError_data();
    void brokenDataIsAnError();
    void picturesLoadThroughTheRegistry_data();
    void picturesLoadThroughTheRegistry();
    void failedLoadKeepsThePicture();
};

void TestJpegDecoder::initTestCase()
{
    // The test data lives in the static support library, whose resources are not linked in
    // unless asked for.
    Q_INIT_RESOURCE(testdata);
}

void TestJpegDecoder::cardPhotoDecodesAtItsSize()
{
    const QImage image = tk::decodeJpeg(cardPhoto(), QStringLiteral("card.jpg"));
    QCOMPARE(image.size(), QSize(600, 407));
    QCOMPARE(image.format(), QImage::Format_RGB32);
}

void TestJpegDecoder::cardPhotoIsBaselineJfifAt72Dpi()
{
    const QByteArray data = cardPhoto();
    QCOMPARE(bigEndian16(data, 0), 0xffd8u);

    // The JFIF wrapper comes first.
    QCOMPARE(segmentOffset(data, 0xe0), qsizetype(2));
    QCOMPARE(data.mid(6, 5), QByteArray("JFIF\0", 5));
    QCOMPARE(int(data.at(11)), 1); // version 1.01
    QCOMPARE(int(data.at(12)), 1);
    QCOMPARE(int(data.at(13)), 1); // dots per inch
    QCOMPARE(bigEndian16(data, 14), 72u);
    QCOMPARE(bigEndian16(data, 16), 72u);

    // Baseline frame: no other frame type anywhere before the scan.
    for (uchar other : {0xc1, 0xc2, 0xc3, 0xc5, 0xc6, 0xc7, 0xc9, 0xca, 0xcb, 0xcd, 0xce, 0xcf})
        QCOMPARE(segmentOffset(data, other), qsizetype(-1));
    // In the frame segment, +4 is the precision byte after the marker and length. Each component
    // takes three bytes from +10, which puts the sampling bytes at +11, +14 and +17; only the
    // first is 2 x 2.
    const qsizetype frame = segmentOffset(data, 0xc0);
    QVERIFY(frame > 0);
    QCOMPARE(int(data.at(frame + 4)), 8);        // bits per sample
    QCOMPARE(bigEndian16(data, frame + 5), 407u); // lines
    QCOMPARE(bigEndian16(data, frame + 7), 600u); // samples per line
    QCOMPARE(int(data.at(frame + 9)), 3);         // components
    QCOMPARE(uchar(data.at(frame + 11)), uchar(0x22)); // luminance sampled 2 x 2
    QCOMPARE(uchar(data.at(frame + 14)), uchar(0x11));
    QCOMPARE(uchar(data.at(frame + 17)), uchar(0x11));
}

void TestJpegDecoder::agreesWithQtDecoder_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("card photograph") << cardPhoto();
    // Qt re-encodes our own decode of the photo progressively, so this row also relies on
    // decodeJpeg reading the baseline photo.
    QTest::newRow("progressive") << encodedByQt(tk::decodeJpeg(cardPhoto(), QStringLiteral("card.jpg")), true);
    QTest::newRow("grayscale") << encodedByQt(grayRamp(), false);
    QTest::newRow("inverted CMYK") << readWholeFile(QStringLiteral(":/testdata/cmyk-plasma.jpg"));
}

void TestJpegDecoder::agreesWithQtDecoder()
{
    QFETCH(QByteArray, data);
    const QImage ours = tk::decodeJpeg(data, QStringLiteral("test.jpg"));
    // Qt's result is converted to RGB32 so that grayscale and CMYK input can be compared as RGB
    // values. Agreement must be exact, with no tolerance.
    const QImage theirs = QImage::fromData(data, "JPG").convertToFormat(QImage::Format_RGB32);
    QVERIFY(!theirs.isNull());
    QCOMPARE(ours.format(), QImage::Format_RGB32);
    const QString difference = differences(ours, theirs);
    if (!difference.isEmpty())
        QFAIL(qPrintable(difference));
}

void TestJpegDecoder::brokenDataIsAnError_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("reason");

    const QByteArray photo = cardPhoto();
    // The fixed seed 7 makes the random bytes the same on every run. The first byte is set to 'R',
    // so the data never starts with the 0xff of a JPEG marker.
    QByteArray noise(3000, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char &byte : noise)
        byte = char(random.bounded(256));
    noise[0] = 'R';

    // These offsets come from the unaltered photo. Every row except junkBeforeFrame alters bytes
    // at exactly these positions.
    const qsizetype frame = segmentOffset(photo, 0xc0);
    const qsizetype huffman = segmentOffset(photo, 0xc4);
    const qsizetype quantisation = segmentOffset(photo, 0xdb);
    QByteArray huge = photo;
    huge[frame + 5] = char(0x4e); // 20000 lines
    huge[frame + 6] = char(0x20);
    QByteArray junkBeforeFrame = photo;
    // Four bytes inserted where the frame marker was leave non-marker bytes after the preceding
    // segment, which must be reported as corrupt data.
    junkBeforeFrame.insert(frame, "junk", 4);

    QTest::newRow("empty") << QByteArray() << "empty";
    QTest::newRow("random bytes") << noise << "Not a JPEG file";
    QTest::newRow("text") << QByteArray("not a jpeg") << "Not a JPEG file";
    QTest::newRow("start of image only") << photo.left(2) << "Premature end of JPEG file";
    QTest::newRow("cut at 100 bytes") << photo.left(100) << "Premature end of JPEG file";
    QTest::newRow("cut in half") << photo.left(photo.size() / 2) << "Premature end of JPEG file";
    QTest::newRow("end marker missing") << photo.left(photo.size() - 2) << "Premature end of JPEG file";
    // Byte 11 of the frame holds the first component's sampling factors. 0x55 asks for 5 by 5,
    // above the largest factor of 4 that the JPEG standard allows.
    QTest::newRow("bad sampling factors") << withByte(photo, frame + 11, char(0x55)) << "sampling factors";
    QTest::newRow("no components") << withByte(photo, frame + 9, 0) << "Empty JPEG image";
    // The 16 code-length counts start 5 bytes into the table segment. Setting the count for the
    // longest codes to 255 makes the counts describe more codes than fit in the code space.
    QTest::newRow("overfull Huffman table") << withByte(photo, huffman + 5 + 15, char(0xff)) << "Huffman table";
    // Changing the byte after 0xff to 0xfe turns the table segment into a JPEG comment, so no
    // quantisation table is defined.
    QTest::newRow("quantisation tables lost") << withByte(photo, quantisation + 1, char(0xfe)) << "Quantization table";
    QTest::newRow("junk between segments") << junkBeforeFrame << "Corrupt JPEG data";
    QTest::newRow("absurd size") << huge << "16384";
}

void TestJpegDecoder::brokenDataIsAnError()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, reason);
    // The name given to decodeJpeg is also the name verifyGraphicError expects, together with the
    // row's reason text.
    verifyGraphicError([&data] { tk::decodeJpeg(data, QStringLiteral("scan.jpg")); }, QStringLiteral("scan.jpg"), reason);
}

void TestJpegDecoder::picturesLoadThroughTheRegistry_data()
{
    QTest::addColumn<QString>("extension");
    // Upper- and lower-case extensions must find the same format, and the picture then reports its
    // extension lower-cased.
    QTest::newRow("jpg") << QStringLiteral("jpg");
    QTest::newRow("JPEG") << QStringLiteral("JPEG");
}

void TestJpegDecoder::picturesLoadThroughTheRegistry()
{
    QFETCH(QString, extension);
    tk::registerJpegFormat();
    const tk::GraphicFormat *format = tk::findGraphicFormat(extension);
    QVERIFY(format);
    QCOMPARE(format->description, QStringLiteral("JPEG Image File"));

    tk::Picture picture;
    int changes = 0;
    // onChange must fire exactly once for the one successful load.
    picture.onChange = [&](QObject *) { ++changes; };
    picture.loadFromData(cardPhoto(), extension, QStringLiteral("card.jpg"));
    QCOMPARE(changes, 1);
    // Loading through the registry must give the same image as calling decodeJpeg directly. The
    // Picture also keeps the encoded bytes unchanged.
    QCOMPARE(picture.image(), tk::decodeJpeg(cardPhoto(), QStringLiteral("card.jpg")));
    QCOMPARE(picture.encodedData(), cardPhoto());
    QCOMPARE(picture.formatExtension(), extension.toLower());
}

void TestJpegDecoder::failedLoadKeepsThePicture()
{
    tk::registerJpegFormat();
    tk::Picture picture;
    picture.loadFromData(cardPhoto(), QStringLiteral("jpg"), QStringLiteral("card.jpg"));
    const QImage before = picture.image();
    int changes = 0;
    // The handler is set after the first load, so only the failing load could be counted.
    picture.onChange = [&](QObject *) { ++changes; };

    // A third of the photo cuts the scan short, so the decode must fail.
    const QByteArray truncated = cardPhoto().left(cardPhoto().size() / 3);
    try {
        picture.loadFromData(truncated, QStringLiteral("jpg"), QStringLiteral("broken.jpg"));
        QFAIL("a truncated picture loaded");
    } catch (const tk::GraphicError &error) {
        // The error message must start with the failing file's name followed by ": ".
        QVERIFY2(error.message().startsWith(QStringLiteral("broken.jpg: ")), qPrintable(error.message()));
    }
    // The failed load fires no change and leaves the image, bytes and extension as the earlier
    // load left them.
    QCOMPARE(changes, 0);
    QCOMPARE(picture.image(), before);
    QCOMPARE(picture.encodedData(), cardPhoto());
    QCOMPARE(picture.formatExtension(), QStringLiteral("jpg"));
}

QTEST_MAIN(TestJpegDecoder)
#include "tst_jpegdecoder.moc"
