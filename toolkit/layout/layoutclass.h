#pragma once

#include <QString>

class QObject;

namespace tk {

// The class a stored layout names for a component: its own class, unless it stands in for
// another. A form designer edits every form in one class of its own and keeps the class the
// layout named, so that the form's code (its handlers, its start-up) never runs there and the
// layout is written back under its own class.
QString layoutClassName(const QObject *component);
void setLayoutClassName(QObject *component, const QString &className);

} // namespace tk
