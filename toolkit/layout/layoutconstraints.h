#pragma once

#include "toolkit/sizeconstraints.h"

#include <QJsonValue>

namespace tk {

// Size constraints in a stored layout: an object of the limits that are set, such as
// {"MinWidth": 100}; no limit at all is the empty object.
QJsonValue sizeConstraintsToJson(const SizeConstraints &constraints);

// The constraints such an object stands for. Raises LayoutError with the reason for anything
// else: an unknown field, a value that is no whole number or is negative, a maximum below
// its minimum.
SizeConstraints sizeConstraintsFromJson(const QJsonValue &json);

} // namespace tk
