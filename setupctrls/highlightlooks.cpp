#include "highlightlooks.h"

bool HighlightLooks::setType(THighlightType type)
{
    switch (type) {
    case htOptions:
        m_color = {0, 0, 255};
        m_idleStrength = 0.25f;
        m_hotStrength = 1.0f;
        m_litStrength = 0.5f;
        return true;
    case htSettings:
        m_color = {255, 255, 0};
        m_idleStrength = 0.5f;
        m_hotStrength = 1.0f;
        m_litStrength = 0.75f;
        return true;
    case htCalibration:
        m_color = {255, 0, 0};
        m_idleStrength = 0.5f;
        m_hotStrength = 1.0f;
        m_litStrength = 0.75f;
        return true;
    }
    return false;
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
