#pragma once

#include <QMetaType>
#include <QObject>

namespace tk {

// The smallest and largest size a control may take; 0 means no limit.
class SizeConstraints
{
    Q_GADGET
    Q_PROPERTY(int MinWidth MEMBER minWidth)
    Q_PROPERTY(int MinHeight MEMBER minHeight)
    Q_PROPERTY(int MaxWidth MEMBER maxWidth)
    Q_PROPERTY(int MaxHeight MEMBER maxHeight)

public:
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;

    bool operator==(const SizeConstraints &other) const;
    bool operator!=(const SizeConstraints &other) const { return !(*this == other); }
};

} // namespace tk

Q_DECLARE_METATYPE(tk::SizeConstraints)
