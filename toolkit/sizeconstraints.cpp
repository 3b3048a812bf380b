/*
 * Compares the four limits field by field; operator!= in the header negates this.
 */
#include "sizeconstraints.h"

namespace tk {

bool SizeConstraints::operator==(const SizeConstraints &other) const
{
    return minWidth == other.minWidth && minHeight == other.minHeight && maxWidth == other.maxWidth
           && maxHeight == other.maxHeight;
}

} // namespace tk
