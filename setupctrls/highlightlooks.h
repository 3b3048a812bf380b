#pragma once

#include "setupctrls/highlighttype.h"
#include "setupctrls/shadering.h"

#include <QImage>

// What a highlight looks like: the colour and strengths of its type, and the three images
// shaded with them over what lay beneath it (idle; lit while its group is hovered or its
// popup active; hot when both). A plain value: the highlight keeps one and asks it which
// image to show.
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
    const QImage &hot() const { return m_hot; }
    const QImage &lit() const { return m_lit; }

    // Shades the three images from one picture of what lies beneath the highlight; the
    // ellipse inscribed in the picture is shaded, the rest shows the picture. The images are
    // the picture's size, in its device pixels.
    void build(const QImage &beneath);

    // The image shown for the two state flags.
    const QImage &shown(bool hovered, bool activeLook) const;

private:
    ShadeColor m_color{};
    float m_idleStrength = 0;
    float m_hotStrength = 0;
    float m_litStrength = 0;
    QImage m_idle;
    QImage m_hot;
    QImage m_lit;
};
