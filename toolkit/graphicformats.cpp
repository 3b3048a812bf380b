/*
 * Keeps one process-wide list of picture formats keyed by lower-cased extension. Registering an
 * extension that is already listed replaces its description and decoder in place, so each
 * extension appears once and a lookup finds it whatever its case.
 */
#include "graphicformats.h"

#include "toolkit/codecs/jpegdecoder.h"

#include <QList>

namespace tk {

namespace {
QList<GraphicFormat> &registry()
{
    static QList<GraphicFormat> formats;
    return formats;
}
} // namespace

void registerGraphicFormat(const QString &extension, const QString &description, GraphicDecoder decoder)
{
    // Lower-casing here and in findGraphicFormat makes "JPG" and "jpg" the same entry.
    const QString key = extension.toLower();
    for (GraphicFormat &format : registry()) {
        if (format.extension == key) {
            format.description = description;
            format.decode = std::move(decoder);
            return;
        }
    }
    // Appended only when no entry matched, which keeps registration order.
    registry().append({key, description, std::move(decoder)});
}

const GraphicFormat *findGraphicFormat(const QString &extension)
{
    const QString key = extension.toLower();
    for (const GraphicFormat &format : registry()) {
        if (format.extension == key)
            return &format;
    }
    return nullptr;
}

void registerJpegFormat()
{
    const QString description = QStringLiteral("JPEG Image File");
    registerGraphicFormat(QStringLiteral("jpeg"), description, decodeJpeg);
    registerGraphicFormat(QStringLiteral("jpg"), description, decodeJpeg);
}

} // namespace tk
