#pragma once

#include <QFont>
#include <QString>

namespace tk {

// The layouts were designed on the classic toolkit's screen: 96 dots per inch, its default
// font "MS Sans Serif" 8 pt, and here and there a named face ("Tahoma", "Verdana"). Those
// faces are rarely installed here, and Qt's own default is a size larger, so texts would
// overflow the boxes laid out for them. These give fonts of the classic pixel sizes, in
// installed faces of similar proportions.

// The character height in pixels of a font of pointSize points at 96 dpi, rounded as the
// classic toolkit does: 8 pt is 11 px, 12 pt 16 px, 18 pt 24 px.
int classicPixelSize(int pointSize);

// The installed family that stands in for a named face: the face itself when it is
// installed; otherwise the first installed one of a list of faces of similar proportions
// ("MS Sans Serif", "Tahoma", "Arial": Liberation Sans, Arimo, Nimbus Sans, DejaVu Sans;
// "Verdana": DejaVu Sans, which has its proportions; serif and fixed faces alike); for any
// other name, or when none of those is installed, the family of Qt's default font.
QString installedFace(const QString &face);

// A font of the named face, resolved by installedFace, pointSize points at 96 dpi (set in
// pixels, so it does not grow with the screen's resolution), bold when asked.
QFont classicFont(const QString &face, int pointSize, bool bold = false);

// The classic default font: "MS Sans Serif" 8 pt, 11 px high. The kit's forms use it.
QFont classicDefaultFont();

// Makes every font that names one of the classic faces fall back to the faces installedFace
// would choose, also where a family name reaches Qt without passing here (a rich text's own
// font table). Harmless to call more than once.
void substituteClassicFaces();

} // namespace tk
