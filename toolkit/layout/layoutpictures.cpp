/*
 * Reads and writes a picture in a stored layout, either as a file in the layout's folder or as
 * inline base64 data. readLayoutPicture checks the object's exact key set and hands the picture to
 * loadFromFile, which confines the name through resolvePictureFile, or to loadEmbedded. A
 * GraphicError raised inside is rethrown as a LayoutError carrying its message. layoutPictureJson
 * produces the matching objects, naming the file only when asked to and when the picture remembers
 * one.
 */
#include "layoutpictures.h"

#include "toolkit/layout/layoutvalues.h"
#include "toolkit/picture.h"
#include "toolkit/toolkiterror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QJsonObject>

namespace tk {

namespace {

const QString FileKey = QStringLiteral("file");
const QString FormatKey = QStringLiteral("format");
const QString DataKey = QStringLiteral("data");

[[noreturn]] void fail(const QString &reason)
{
    throw LayoutError(reason);
}

bool isInside(const QString &path, const QString &directory)
{
    // The added slash keeps a sibling such as /forms2 from counting as inside /forms.
    const QString prefix = directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
    return path.startsWith(prefix);
}

QString requiredString(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    // A missing key reads as an undefined value, so it fails here as well.
    if (!value.isString() || value.toString().isEmpty())
        fail(QStringLiteral("expected a non-empty string for \"%1\", not %2").arg(key, jsonTypeName(value)));
    return value.toString();
}

void loadFromFile(Picture &picture, const QString &fileName, const QString &baseDirectory)
{
    const QString path = resolvePictureFile(baseDirectory, fileName);
    // The picture keeps what it was read from. A bundled one stored as it is is read where it
    // lies, in the program itself; a file is read into memory of its own size.
    QByteArray data;
    // Only a path beginning with ':' names a bundled resource. Any other path gives an invalid
    // QResource and is read through QFile.
    const QResource bundled(path.startsWith(QLatin1Char(':')) ? path : QString());
    // A compressed resource has no usable raw bytes, so it is read through QFile instead, which
    // yields the decompressed contents.
    if (bundled.isValid() && bundled.data() && bundled.compressionAlgorithm() == QResource::NoCompression) {
        data = QByteArray::fromRawData(reinterpret_cast<const char *>(bundled.data()), bundled.size());
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read the picture file \"%1\": %2").arg(fileName, file.errorString()));
        data = file.readAll();
        data.squeeze();
    }
    picture.loadFromData(data, QFileInfo(path).suffix(), fileName);
    // The file name is recorded only once loadFromData has returned.
    picture.setLayoutFileName(fileName);
}

void loadEmbedded(Picture &picture, const QString &format, const QString &base64)
{
    // AbortOnBase64DecodingErrors makes any character outside the base64 alphabet fail the decode
    // instead of being skipped. An empty result is refused as well.
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        fail(QStringLiteral("the picture data is not base64"));
    // The format doubles as the description, so jpg gives "embedded jpg picture".
    picture.loadFromData(*decoded, format, QStringLiteral("embedded %1 picture").arg(format));
}

} // namespace

QString resolvePictureFile(const QString &baseDirectory, const QString &fileName)
{
    const QString quoted = QStringLiteral("picture file \"%1\"").arg(fileName);
    // With no base directory, every file name fails.
    if (baseDirectory.isEmpty())
        fail(QStringLiteral("%1: this layout has no folder to take picture files from").arg(quoted));
    for (const QChar c : fileName) {
        // Every character below 0x20, such as a line break or NUL, fails.
        if (c.unicode() < 0x20)
            fail(QStringLiteral("%1: the name holds control characters").arg(quoted));
    }
    // These names would ignore the base: absolute paths, resource paths beginning with ':', and
    // names beginning with either slash.
    if (fileName.isEmpty() || QDir::isAbsolutePath(fileName) || fileName.startsWith(QLatin1Char(':'))
        || fileName.startsWith(QLatin1Char('/')) || fileName.startsWith(QLatin1Char('\\')))
        fail(QStringLiteral("%1: only a name relative to the layout's folder is allowed").arg(quoted));
    // Backslashes count as separators here on every platform, so a\..\b is caught just like
    // a/../b.
    const QStringList steps = QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    if (steps.contains(QStringLiteral("..")))
        fail(QStringLiteral("%1: the name must not leave the layout's folder").arg(quoted));

    const QString directory = QDir::cleanPath(QDir(baseDirectory).absolutePath());
    // Base /forms and name img/card.jpg give /forms/img/card.jpg.
    const QString path = QDir::cleanPath(directory + QLatin1Char('/') + fileName);
    const QFileInfo info(path);
    // isFile is false both for a missing path and for a directory.
    if (!info.isFile())
        fail(QStringLiteral("%1 not found in %2").arg(quoted, baseDirectory));
    // A link may still lead out of the folder.
    const QString canonicalDirectory = QFileInfo(directory).canonicalFilePath();
    const QString canonicalPath = info.canonicalFilePath();
    // Canonical paths have their links resolved. An empty one means it could not be resolved,
    // which also fails.
    if (canonicalDirectory.isEmpty() || canonicalPath.isEmpty() || !isInside(canonicalPath, canonicalDirectory))
        fail(QStringLiteral("%1: the file lies outside the layout's folder").arg(quoted));
    return path;
}

void readLayoutPicture(Picture &picture, const QJsonValue &json, const QString &baseDirectory)
{
    const QString expected = QStringLiteral("expected {\"file\": name} or {\"format\": extension, \"data\": base64}");
    if (!json.isObject())
        fail(QStringLiteral("%1, not %2").arg(expected, jsonTypeName(json)));
    const QJsonObject object = json.toObject();
    try {
        // The key set must be exactly {"file"} or exactly {"format", "data"}; an extra key fails
        // rather than being ignored.
        if (object.size() == 1 && object.contains(FileKey))
            loadFromFile(picture, requiredString(object, FileKey), baseDirectory);
        else if (object.size() == 2 && object.contains(FormatKey) && object.contains(DataKey))
            loadEmbedded(picture, requiredString(object, FormatKey), requiredString(object, DataKey));
        else
            fail(QStringLiteral("%1, not an object with the keys \"%2\"").arg(expected, object.keys().join(QStringLiteral("\", \""))));
    } catch (const GraphicError &error) {
        // The picture's own error text becomes the LayoutError's reason.
        fail(error.message());
    }
}

std::optional<QJsonValue> layoutPictureJson(const Picture &picture, PictureStorage storage)
{
    if (!picture.hasGraphic() || picture.encodedData().isEmpty())
        return std::nullopt;
    QJsonObject object;
    // FileWhereNamed still writes inline data when the picture remembers no file name, such as one
    // loaded from embedded data.
    if (storage == PictureStorage::FileWhereNamed && !picture.layoutFileName().isEmpty()) {
        object.insert(FileKey, picture.layoutFileName());
        return object;
    }
    // The format extension is stored beside the data so that readLayoutPicture decodes it with the
    // same format.
    object.insert(FormatKey, picture.formatExtension());
    object.insert(DataKey, QString::fromLatin1(picture.encodedData().toBase64()));
    return object;
}

} // namespace tk
