#pragma once

#include "toolkit/layout/layoutnode.h"

#include <QByteArray>

namespace tk {

// The text of a stored layout, written the way the layout files are written by hand: each
// component an object with "class", "name", "properties" (left out when there are none) and
// "children" (left out when there are none), two spaces of indentation per level, one property
// to a line with its value on that line.
//
// With previousText, an earlier text of the same layout, the text changes only where the
// layout did: a value that did not change keeps its text to the byte (its spelling, its line
// breaks, the lines shared with its neighbours), a changed value is replaced in place, a
// property that became stored is put after the one declared before it, and a component is
// recognised by its name and class wherever it moved. A default value the previous text spells
// out stays while the component still has it. So writing an unchanged layout gives the
// previous text back, and moving one component changes one number. A previousText that is not
// a JSON object gives the plain text.
QByteArray layoutText(const LayoutNode &root, const QByteArray &previousText = QByteArray());

} // namespace tk
