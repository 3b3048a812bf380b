/*
 * Keeps a clipped view of an image and turns it into an image of its own only on demand.
 */
#include "picturebeneath.h"

PictureBeneath::PictureBeneath(const QImage &image)
    : PictureBeneath(image, image.rect(), image.devicePixelRatio())
{
}

PictureBeneath::PictureBeneath(const QImage &image, const QRect &part, double devicePixelRatio)
    : m_image(image)
    , m_part(part & image.rect())
    , m_devicePixelRatio(devicePixelRatio)
{
}

QImage PictureBeneath::copy() const
{
    if (isNull())
        return QImage();
    QImage own = m_image.copy(m_part);
    own.setDevicePixelRatio(m_devicePixelRatio);
    return own;
}

PictureBeneath PictureBeneath::ownCopy() const
{
    // A part covering the whole image already holds only its own pixels.
    if (isNull() || m_part == m_image.rect())
        return *this;
    return PictureBeneath(copy());
}
