#include "highlightkinds.h"

const std::vector<HighlightKind> &highlightKinds()
{
    static const std::vector<HighlightKind> kinds = {
        {htSettings, {255, 255, 0}, 0.5f, 1.0f, 0.75f,
         "&Settings", "Settings", 0,
         {255, 255, 64}, "Yellow circles", "provide information on configuring jumpers and switches.", "setup"},
        {htOptions, {0, 0, 255}, 0.25f, 1.0f, 0.5f,
         "&Options", "Options", 2,
         {64, 64, 255}, "Blue circles",
         "are informational only. They provide information on standard and optional features of the product "
         "family.",
         "features"},
        {htCalibration, {255, 0, 0}, 0.5f, 1.0f, 0.75f,
         "&Calibration", "Calibration", 1,
         {255, 64, 64}, "Red circles",
         "handle calibration and types of configuration that require actually controlling the hardware device. "
         "Run this settings program again once the card is installed. Repeat the {\\cf1 setup circles} (using "
         "the same settings) to configure this program, then perform the {\\cf3 calibration circles}.",
         "calibration"},
    };
    return kinds;
}

const HighlightKind *highlightKind(THighlightType type)
{
    for (const HighlightKind &kind : highlightKinds()) {
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}
