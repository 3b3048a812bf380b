#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

class QPainter;
class QRect;

namespace tk {

// A picture that may hold a graphic. Keeps the encoded data it was loaded from, so a stored
// layout can write the same bytes back. Every change of contents calls onChange.
class Picture : public QObject
{
    Q_OBJECT
public:
    explicit Picture(QObject *parent = nullptr);

    bool hasGraphic() const { return !m_image.isNull(); }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    const QImage &image() const { return m_image; }

    // The graphic's own Transparent setting.
    bool transparent() const { return m_transparent; }
    void setTransparent(bool value) { m_transparent = value; }

    // The graphic's palette was modified since it was last realised. Qt paints without
    // palettes, so nothing sets it; it is kept for components that ask.
    bool paletteModified() const { return false; }

    // The encoded form, and its format's extension ("jpg"); empty for a graphic set in code.
    const QByteArray &encodedData() const { return m_encoded; }
    const QString &formatExtension() const { return m_extension; }

    // The file, relative to its layout's folder, that a stored layout named for this picture;
    // empty when the picture came from anywhere else. Any new contents forget it, except a
    // copy of a picture that has one.
    const QString &layoutFileName() const { return m_layoutFileName; }
    void setLayoutFileName(const QString &fileName) { m_layoutFileName = fileName; }

    // Decodes data through the format registered for extension. On failure the picture keeps
    // its contents and GraphicError is raised.
    void loadFromData(const QByteArray &data, const QString &extension, const QString &sourceName);
    void loadFromFile(const QString &path);
    void setImage(const QImage &image);
    void assign(const Picture &other);
    void clear();

    // Draws the graphic stretched into target; a picture without graphic draws nothing.
    void draw(QPainter &painter, const QRect &target) const;

    std::function<void(QObject *sender)> onChange;

private:
    void changed();

    QImage m_image;
    QByteArray m_encoded;
    QString m_extension;
    QString m_layoutFileName;
    bool m_transparent = false;
};

} // namespace tk
