#pragma once

#include <QByteArray>
#include <QList>
#include <QImage>
#include <QString>

namespace tk {

// Decodes every image of a Windows icon file (.ico) into Format_ARGB32_Premultiplied images,
// in the file's order: bitmaps of 1, 4, 8, 24 or 32 bits a pixel, their masks making pixels
// transparent (a 32-bit bitmap carries its own alpha), and PNG images stored inside. The
// pixels are those Qt's own icon reader gives, without its colour conversions (which fill
// tables of the sRGB curve for every program that shows an icon), except that a 24-bit
// bitmap's mask is applied as icons mean it where Qt shows the bitmap whole. Broken,
// truncated or unsupported data raise a GraphicError whose text begins with sourceName.
QList<QImage> decodeIcon(const QByteArray &data, const QString &sourceName);

} // namespace tk
