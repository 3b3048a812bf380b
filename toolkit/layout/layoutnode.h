#pragma once

#include <QJsonValue>
#include <QString>

#include <utility>
#include <vector>

namespace tk {

// One component of a stored layout as the writer produces it, in the layout files' own order:
// its stored properties in declaration order (base class first), then its children in their
// order.
struct LayoutNode
{
    QString className;
    QString name;
    std::vector<std::pair<QString, QJsonValue>> properties;
    std::vector<LayoutNode> children;
    // The values the writer left out because they are the defaults. A layout written by hand
    // may spell some of them out; an earlier text that does keeps them (layoutText).
    std::vector<std::pair<QString, QJsonValue>> defaults;

    // The value of a stored property; undefined when it is not stored.
    QJsonValue property(const QString &key) const
    {
        for (const auto &entry : properties) {
            if (entry.first == key)
                return entry.second;
        }
        return QJsonValue(QJsonValue::Undefined);
    }
};

} // namespace tk
