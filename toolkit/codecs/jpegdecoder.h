#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tk {

// Decodes a baseline or progressive JPEG with libjpeg into a Format_RGB32 image. Broken,
// truncated or corrupt data (libjpeg's warnings included) raise a GraphicError whose text
// begins with sourceName, so the user learns which file is bad and what is wrong with it.
QImage decodeJpeg(const QByteArray &data, const QString &sourceName);

} // namespace tk
