#pragma once

#include <QImage>

namespace photo {

// The NVD-3072 digital-input card shown by Settings, and its program icon.
QImage paintDigitalCardPhoto();
QImage paintDigitalCardIcon();
// The size of the photograph it replaced, which picks the JPEG quality.
constexpr unsigned long DigitalCardFileSize = 73240;

// The NVA-1616 analog-input card shown by AnalogSettings, and its program icon.
QImage paintAnalogCardPhoto();
QImage paintAnalogCardIcon();
constexpr unsigned long AnalogCardFileSize = 76000;

} // namespace photo
