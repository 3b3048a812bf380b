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

void HighlightLooks::build(const QImage &beneath)
{
    m_idle = beneath.copy();
    m_hot = beneath.copy();
    m_lit = beneath.copy();
    const int lastColumn = beneath.width() - 1;
    const int lastRow = beneath.height() - 1;
    ShadeRing(m_idle, lastColumn, lastRow, false, m_color, m_idleStrength);
    ShadeRing(m_hot, lastColumn, lastRow, true, m_color, m_hotStrength);
    ShadeRing(m_lit, lastColumn, lastRow, false, m_color, m_litStrength);
}

const QImage &HighlightLooks::shown(bool hovered, bool activeLook) const
{
    if (hovered && activeLook)
        return m_hot;
    if (hovered || activeLook)
        return m_lit;
    return m_idle;
}
