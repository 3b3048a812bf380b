#pragma once

#include "setupctrls/highlighttype.h"
#include "setupctrls/picturebeneath.h"
#include "setupctrls/shadering.h"

#include <QImage>

// What a highlight looks like: the colour and strengths of its type, and the three images
// shaded with them over what lay beneath it (idle; lit while its group is hovered or its
// popup active; hot when both). A plain value: the highlight keeps one and asks it which
// image to show.
//
// Only the idle image is shaded at once: it is the one a board shows until the pointer comes.
// The hot and lit images are shaded the first time they are asked for, from the same picture
// of what lay beneath, so they are the same as if they had been shaded with the idle one; a
// board of many highlights starts, and is zoomed, without shading images nobody sees.
class HighlightLooks
{
public:
    // A new highlight is a settings highlight.
    HighlightLooks() { setType(htSettings); }

    // Takes the colour and strengths of the type. A value outside the kinds keeps the
    // previous ones and gives false.
    bool setType(THighlightType type);

    ShadeColor color() const { return m_color; }
    float idleStrength() const { return m_idleStrength; }
    float hotStrength() const { return m_hotStrength; }
    float litStrength() const { return m_litStrength; }

    const QImage &idle() const { return m_idle; }
    const QImage &hot() const;
    const QImage &lit() const;

    // Shades the three images from one picture of what lies beneath the highlight; the
    // ellipse inscribed in the picture is shaded, the rest shows the picture. The images are
    // the picture's size, in its device pixels.
    void build(const PictureBeneath &beneath);

    // What lay beneath, while kept, becomes an image of its own rather than a part of a
    // larger one.
    void ownPictureBeneath() { m_beneath = m_beneath.ownCopy(); }

    // The image shown for the two state flags.
    const QImage &shown(bool hovered, bool activeLook) const;

private:
    ShadeColor m_color{};
    float m_idleStrength = 0;
    float m_hotStrength = 0;
    float m_litStrength = 0;
    struct Shade
    {
        ShadeColor color{};
        float strength = 0;
    };
    // Shades one of the images kept for later from the picture beneath; once both are shaded
    // the picture goes.
    void shadeLater(QImage &look, bool variant, const Shade &shade) const;

    QImage m_idle;
    mutable QImage m_hot;
    mutable QImage m_lit;
    // What lay beneath, while the hot or the lit image is still to be shaded, and how they are
    // to be shaded.
    mutable PictureBeneath m_beneath;
    Shade m_hotShade;
    Shade m_litShade;
};
