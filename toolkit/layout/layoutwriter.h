#pragma once

#include "toolkit/layout/layoutnode.h"
#include "toolkit/layout/layoutpictures.h"

#include <QByteArray>

class QObject;

namespace tk {

// Writes a form as a stored layout that LayoutReader reads back to the same values. A published
// property is written when it differs from the default its class declares, or from the value a
// freshly created component of the same class has; the second rule keeps values whose class
// starts them off their declared default. A property its class marks with
// Q_CLASSINFO("stored:<name>", "always") is written whatever its value. Events are written by handler name, references by
// the referenced component's name, pictures with their encoded data inline. A component's
// children are its LayoutContainer::layoutChildren(), or else its Qt children of registered
// classes. Raises LayoutError for what the format cannot hold, such as a nameless component.
//
// The class written is tk::layoutClassName's, so a designer's stand-in form keeps its layout's.
class LayoutWriter
{
public:
    // The whole form as one JSON document with every picture's data inline.
    static QByteArray write(const QObject *root);

    // One component and everything below it, as the layout stores them.
    static LayoutNode writeNode(const QObject *component, PictureStorage pictures = PictureStorage::FileWhereNamed);

    // The form as layout text in the layout files' own order (see layoutformatting.h). Where
    // previousText is an earlier text of the same layout, what did not change keeps its text
    // and formatting to the byte; a picture read from a file is written by that file's name
    // unless pictures says otherwise.
    static QByteArray writeText(const QObject *root, const QByteArray &previousText = QByteArray(),
                                PictureStorage pictures = PictureStorage::FileWhereNamed);
};

} // namespace tk
