/*
 * Rejects all data: each call raises GraphicError carrying the source name.
 */
#include "jpegdecoder.h"
#include "toolkiterror.h"
namespace tk {
QImage decodeJpeg(const QByteArray &, const QString &sourceName)
{
    throw GraphicError(sourceName + QStringLiteral(": JPEG decoding is not built yet"));
}
}
