#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

namespace tk {

// Turns encoded data into an image; raises GraphicError for data it cannot read.
using GraphicDecoder = std::function<QImage(const QByteArray &data, const QString &sourceName)>;

struct GraphicFormat
{
    QString extension; // lower case, without the dot
    QString description;
    GraphicDecoder decode;
};

// The registry of picture file formats, by extension (compared without regard to case).
void registerGraphicFormat(const QString &extension, const QString &description, GraphicDecoder decoder);
const GraphicFormat *findGraphicFormat(const QString &extension);

// Registers libjpeg's reader for "jpeg" and "jpg" as "JPEG Image File".
void registerJpegFormat();

} // namespace tk
