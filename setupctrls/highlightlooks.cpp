/*
 * Shades a highlight's images on demand. setType copies a kind's colour and strengths. build
 * shades the idle image at once and keeps the picture beneath along with the hot and lit shades.
 * hot and lit shade their image on first request through shadeLater, which drops the picture once
 * both exist.
 */
#include "highlightlooks.h"

#include "setupctrls/highlightkinds.h"

#include <QPainter>
#include <QWidget>

bool HighlightLooks::setType(THighlightType type)
{
    const HighlightKind *kind = highlightKind(type);
    if (!kind)
        return false;
    m_color = kind->color;
    m_idleStrength = kind->idleStrength;
    m_hotStrength = kind->hotStrength;
    m_litStrength = kind->litStrength;
    return true;
}

void HighlightLooks::build(const PictureBeneath &beneath)
{
    m_idle = beneath.copy();
    ShadeRing(m_idle, m_idle.width() - 1, m_idle.height() - 1, false, m_color, m_idleStrength);
    // The strengths and colour are taken now: a type changed later does not change them, as it
    // would not have changed images shaded now.
    m_hotShade = {m_color, m_hotStrength};
    m_litShade = {m_color, m_litStrength};
    m_beneath = beneath;
    // Clearing both makes the next request shade from the new picture.
    m_hot = QImage();
    m_lit = QImage();
}

void HighlightLooks::shadeLater(QImage &look, bool variant, const Shade &shade) const
{
    look = m_beneath.copy();
    ShadeRing(look, look.width() - 1, look.height() - 1, variant, shade.color, shade.strength);
    if (!m_hot.isNull() && !m_lit.isNull())
        m_beneath = PictureBeneath();
}

const QImage &HighlightLooks::hot() const
{
    if (m_hot.isNull() && !m_beneath.isNull())
        shadeLater(m_hot, true, m_hotShade);
    return m_hot;
}

const QImage &HighlightLooks::lit() const
{
    if (m_lit.isNull() && !m_beneath.isNull())
        shadeLater(m_lit, false, m_litShade);
    return m_lit;
}

// Hovered and active together give hot, either one alone gives lit, and neither gives idle.
const QImage &HighlightLooks::shown(bool hovered, bool activeLook) const
{
    if (hovered && activeLook)
        return hot();
    if (hovered || activeLook)
        return lit();
    return m_idle;
}
