#pragma once

#include <QByteArray>

class QObject;

namespace tk {

// Writes a form as a stored layout that LayoutReader reads back to the same values. A published
// property is written when it differs from the default its class declares, or from the value a
// freshly created component of the same class has; the second rule keeps values whose class
// starts them off their declared default. Events are written by handler name, references by
// the referenced component's name, pictures with their encoded data inline. A component's
// children are its LayoutContainer::layoutChildren(), or else its Qt children of registered
// classes. Raises LayoutError for what the format cannot hold, such as a nameless component.
class LayoutWriter
{
public:
    static QByteArray write(const QObject *root);
};

} // namespace tk
