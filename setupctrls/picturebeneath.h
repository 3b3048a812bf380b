#pragma once

#include <QImage>
#include <QRect>

// What lies beneath a control, in device pixels: a part of an image, which is either an image
// of its own or a larger one kept elsewhere for as long as it is shown (a board's picture), so
// that a board of many highlights keeps no copies of its picture cut into pieces. Holding it
// keeps the image's memory; the pixels are never written.
class PictureBeneath
{
public:
    PictureBeneath() = default;
    // All of image.
    explicit PictureBeneath(const QImage &image);
    // That part of image (in its pixels, inside it), at that device pixel ratio.
    PictureBeneath(const QImage &image, const QRect &part, double devicePixelRatio);

    bool isNull() const { return m_part.isEmpty(); }
    QSize size() const { return m_part.size(); }
    // The part as an image of its own, at its device pixel ratio.
    QImage copy() const;
    // The same pixels, holding no more than their own memory.
    PictureBeneath ownCopy() const;

private:
    QImage m_image;
    QRect m_part;
    double m_devicePixelRatio = 1.0;
};
