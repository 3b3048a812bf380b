#pragma once

class QObject;

namespace tk {

// The two states a component can be in besides plain run time: being edited in a form
// designer, and being read from a stored layout. Any QObject can carry them without a common
// base class: the designing state is kept on the object itself, the loading state in a table
// beside it (a component destroyed while loading leaves nothing behind).
bool isDesigning(const QObject *component);
void setDesigning(QObject *component, bool designing);
bool isLoading(const QObject *component);
void setLoading(QObject *component, bool loading);

} // namespace tk
