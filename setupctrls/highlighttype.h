#pragma once

#include <QObject>

namespace kit {
Q_NAMESPACE

// The category of a highlight: its shading colour, its menu, and what its popup is about
// (blue circles inform, yellow ones set up jumpers and switches, red ones calibrate). A stored
// value outside the three is kept as it is, so the type has a fixed underlying int.
enum THighlightType : int { htOptions, htSettings, htCalibration };
Q_ENUM_NS(THighlightType)

} // namespace kit

using kit::THighlightType;
using kit::htOptions;
using kit::htSettings;
using kit::htCalibration;
