#include "placedwidget.h"

namespace tk {

bool ownVisibility(const QWidget *control)
{
    // A child that was never hidden explicitly shows with its parent.
    return !(control->testAttribute(Qt::WA_WState_ExplicitShowHide) && control->testAttribute(Qt::WA_WState_Hidden));
}

} // namespace tk
