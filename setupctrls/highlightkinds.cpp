/*
 * Holds the table of highlight kinds and looks rows up by type. The table is built once, on the
 * first call, and lives for the rest of the program, so pointers that highlightKind returns stay
 * valid. Row order carries meaning: a row's place from 1 is its colour number in the help
 * document. That is why the calibration text colours words with \cf1 (settings, first row) and
 * \cf3 (calibration, third row).
 */
#include "highlightkinds.h"

#include <QCoreApplication>


const std::vector<HighlightKind> &highlightKinds()
{
    // The texts are marked for lupdate and translated where they are shown.
    static const std::vector<HighlightKind> kinds = {
        {htSettings, {255, 255, 0}, 0.5f, 1.0f, 0.75f,
         QT_TRANSLATE_NOOP("HighlightKinds", "&Settings"), "Settings", 0,
         {255, 255, 64}, QT_TRANSLATE_NOOP("HighlightKinds", "Yellow circles"),
         QT_TRANSLATE_NOOP("HighlightKinds", "provide information on configuring jumpers and switches."),
         QT_TRANSLATE_NOOP("HighlightKinds", "setup")},
        {htOptions, {0, 0, 255}, 0.25f, 1.0f, 0.5f,
         QT_TRANSLATE_NOOP("HighlightKinds", "&Options"), "Options", 2,
         {64, 64, 255}, QT_TRANSLATE_NOOP("HighlightKinds", "Blue circles"),
         QT_TRANSLATE_NOOP("HighlightKinds", "are informational only. They provide information on standard and "
                                             "optional features of the product family."),
         QT_TRANSLATE_NOOP("HighlightKinds", "features")},
        {htCalibration, {255, 0, 0}, 0.5f, 1.0f, 0.75f,
         QT_TRANSLATE_NOOP("HighlightKinds", "&Calibration"), "Calibration", 1,
         {255, 64, 64}, QT_TRANSLATE_NOOP("HighlightKinds", "Red circles"),
         QT_TRANSLATE_NOOP("HighlightKinds", "handle calibration and types of configuration that require actually "
                                             "controlling the hardware device. Run this settings program again once "
                                             "the card is installed. Repeat the {\\cf1 setup circles} (using the same "
                                             "settings) to configure this program, then perform the {\\cf3 "
                                             "calibration circles}."),
         QT_TRANSLATE_NOOP("HighlightKinds", "calibration")},
    };
    return kinds;
}

const HighlightKind *highlightKind(THighlightType type)
{
    for (const HighlightKind &kind : highlightKinds()) {
        // Linear search; the first row of the type wins.
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}

QString translatedMenuCaption(const HighlightKind &kind)
{
    // The captions were marked under this same context, so the lookup finds them; without a
    // translation Qt returns the caption as written.
    return QCoreApplication::translate(HighlightKindsContext, kind.menuCaption);
}
