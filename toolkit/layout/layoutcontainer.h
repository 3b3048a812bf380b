#pragma once

#include <QList>

class QObject;
struct QMetaObject;

namespace tk {

// A component whose children in a stored layout are not simply its Qt children: a form whose
// controls live on its client area, a menu whose items are its entries. The layout reader makes
// each child on the object layoutChildParent names for its class and then hands it over through
// addLayoutChild; the writer asks layoutChildren for them in order.
class LayoutContainer
{
public:
    virtual ~LayoutContainer() = default;
    // Where addLayoutChild puts a child of the class, for it to be made there; nullptr has it
    // made parentless. A control is made only on a control.
    virtual QObject *layoutChildParent(const QMetaObject & /* childClass */) const { return nullptr; }
    // Takes a child, made where layoutChildParent said or anywhere else.
    virtual void addLayoutChild(QObject *child) = 0;
    virtual QList<QObject *> layoutChildren() const = 0;
};

} // namespace tk
