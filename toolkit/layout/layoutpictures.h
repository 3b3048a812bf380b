#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace tk {

class Picture;

// A picture in a stored layout is {"file": "card.jpg"}, a file next to the layout, or
// {"format": "jpg", "data": "<base64>"}, the encoded bytes themselves.

// The path of a picture file a layout names, which must stay inside baseDirectory: a layout is
// data, and must not be able to point the program at arbitrary files. Raises LayoutError with
// the reason for an absolute name, a ".." step, a file that is missing or that a link takes
// out of the folder, and for any file when there is no base directory.
QString resolvePictureFile(const QString &baseDirectory, const QString &fileName);

// Loads the picture a layout describes; a picture read from a file remembers the file's name
// (Picture::layoutFileName). Raises LayoutError with the reason (the picture's own
// error text when its data does not decode); the picture keeps its contents then.
void readLayoutPicture(Picture &picture, const QJsonValue &json, const QString &baseDirectory);

// How a written layout holds a picture: always its encoded data inline, or by the name of its
// file when it has one (the file must then lie in the layout's folder).
enum class PictureStorage { Inline, FileWhereNamed };

// The picture as a layout stores it; nothing for a picture without graphic or one whose
// graphic was set in code and has no encoded form.
std::optional<QJsonValue> layoutPictureJson(const Picture &picture, PictureStorage storage = PictureStorage::Inline);

} // namespace tk
