#pragma once

#include "tools/photokit.h"

namespace photo {

// The NVD-3072 digital-input card shown by Settings, and its program icon.
const CardPainting &digitalCard();
// The size of the photograph it replaced, which picks the JPEG quality.
constexpr unsigned long DigitalCardFileSize = 73240;

// The NVA-1616 analog-input card shown by AnalogSettings, and its program icon.
const CardPainting &analogCard();
constexpr unsigned long AnalogCardFileSize = 76000;

} // namespace photo
