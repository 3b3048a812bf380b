#pragma once

#include <QList>

class QObject;

namespace tk {

// A component whose children in a stored layout are not simply its Qt children: a form whose
// controls live on its client area, a menu whose items are its entries. The layout reader hands
// each child over through addLayoutChild; the writer asks layoutChildren for them in order.
class LayoutContainer
{
public:
    virtual ~LayoutContainer() = default;
    virtual void addLayoutChild(QObject *child) = 0;
    virtual QList<QObject *> layoutChildren() const = 0;
};

} // namespace tk
