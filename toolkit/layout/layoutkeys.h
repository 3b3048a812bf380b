#pragma once

#include <QString>

namespace tk {

// The keys of a component's object in a stored layout, shared by whatever reads or writes one.
inline const QString LayoutClassKey = QStringLiteral("class");
inline const QString LayoutNameKey = QStringLiteral("name");
inline const QString LayoutPropertiesKey = QStringLiteral("properties");
inline const QString LayoutChildrenKey = QStringLiteral("children");

} // namespace tk
