#pragma once

#include <QVariant>

class QMetaProperty;
class QObject;

namespace tk {

// A component may offer its setter's unchecked form as an invokable assign<Property>: the value
// is stored with no checks and no messages. A designer uses it for values decided before (one
// panel in two groups, say) that the setter would refuse or ask about now: those a layout holds
// when it is opened, and those that undo and redo bring back. Returns false, doing nothing, when
// the component offers none for the property or the value is not of the property's type.
bool assignUnchecked(QObject *component, const QMetaProperty &property, const QVariant &value);

} // namespace tk
