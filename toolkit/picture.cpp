/*
 * Holds a decoded image alongside the bytes and format extension it came from and a stored-layout
 * file name. Every method that replaces the contents sets all of these together and ends with
 * changed, which forwards to onChange when one is set. A non-null image is stored converted to
 * RGB32.
 */
#include "picture.h"

#include "toolkit/graphicformats.h"
#include "toolkit/toolkiterror.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace tk {

Picture::Picture(QObject *parent)
    : QObject(parent)
{
}

void Picture::loadFromData(const QByteArray &data, const QString &extension, const QString &sourceName)
{
    const GraphicFormat *format = findGraphicFormat(extension);
    // A failed lookup or a null decode throws before any member is touched, so the picture keeps
    // its old contents.
    if (!format)
        throw GraphicError(QStringLiteral("%1: unknown picture format \"%2\"").arg(sourceName, extension));
    QImage decoded = format->decode(data, sourceName);
    if (decoded.isNull())
        throw GraphicError(QStringLiteral("%1: the picture holds no image").arg(sourceName));
    m_image = decoded.convertToFormat(QImage::Format_RGB32);
    m_encoded = data;
    m_extension = format->extension;
    m_layoutFileName.clear();
    changed();
}

void Picture::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw GraphicError(QStringLiteral("%1: cannot open the picture: %2").arg(path, file.errorString()));
    // The extension is the file's suffix and the path serves as the source name in messages; e.g.
    // "logo.jpg" is looked up under "jpg".
    loadFromData(file.readAll(), QFileInfo(path).suffix(), path);
}

void Picture::setImage(const QImage &image)
{
    m_image = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    m_encoded.clear();
    m_extension.clear();
    m_layoutFileName.clear();
    changed();
}

void Picture::assign(const Picture &other)
{
    // Self-assignment returns early, so it does not fire onChange.
    if (&other == this)
        return;
    m_image = other.m_image;
    m_encoded = other.m_encoded;
    m_extension = other.m_extension;
    m_layoutFileName = other.m_layoutFileName;
    m_transparent = other.m_transparent;
    changed();
}

void Picture::clear()
{
    m_image = QImage();
    m_encoded.clear();
    m_extension.clear();
    m_layoutFileName.clear();
    changed();
}

void Picture::draw(QPainter &painter, const QRect &target) const
{
    if (m_image.isNull())
        return;
    painter.drawImage(target, m_image);
}

void Picture::changed()
{
    if (onChange)
        onChange(this);
}

} // namespace tk
