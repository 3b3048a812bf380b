#pragma once

#include <QStringList>

class QObject;

namespace tk {

// Binds the events of a form and its components that hold only a handler's name (as a form
// read for designing does) to the form's handlers of those names. An event whose handler the
// form does not have stays a name that calls nothing; the result lists them as
// "Component.Event: Handler", in the order met.
QStringList bindNamedEvents(QObject *form);

// One line of such a list: "Component.Event: Handler".
QString unboundEventLine(const QString &component, const QString &event, const QString &handler);

} // namespace tk
