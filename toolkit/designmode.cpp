/*
 * Sets the designing state on the root and on every descendant findChildren returns at that
 * moment.
 */
#include "designmode.h"

#include "toolkit/componentstate.h"

#include <QObject>

namespace tk {

void setDesigningTree(QObject *root, bool designing)
{
    if (!root)
        return;
    setDesigning(root, designing);
    const auto all = root->findChildren<QObject *>();
    for (QObject *component : all)
        setDesigning(component, designing);
}

} // namespace tk
