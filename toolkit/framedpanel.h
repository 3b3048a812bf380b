#pragma once

#include "toolkit/panelframe.h"

#include <QColor>

namespace tk {

// The face properties of a panel that paints a PanelFrame, for the widget class Widget that
// takes them on: each setter keeps its field's rule and repaints the panel only when the frame
// changed. The class declares the properties itself, so that they keep their place among its
// others.
template <class Widget>
class FramedPanel
{
public:
    TBevelCut bevelInner() const { return m_frame.bevelInner; }
    void setBevelInner(TBevelCut value) { repaintIf(m_frame.setBevelInner(value)); }
    TBevelCut bevelOuter() const { return m_frame.bevelOuter; }
    void setBevelOuter(TBevelCut value) { repaintIf(m_frame.setBevelOuter(value)); }
    int bevelWidth() const { return m_frame.bevelWidth; }
    // At least 1.
    void setBevelWidth(int value) { repaintIf(m_frame.setBevelWidth(value)); }
    int borderWidth() const { return m_frame.borderWidth; }
    // At least 0.
    void setBorderWidth(int value) { repaintIf(m_frame.setBorderWidth(value)); }
    TBorderStyle borderStyle() const { return m_frame.borderStyle; }
    void setBorderStyle(TBorderStyle value) { repaintIf(m_frame.setBorderStyle(value)); }
    QColor color() const { return m_frame.color; }
    void setColor(const QColor &color) { repaintIf(m_frame.setColor(color)); }

protected:
    PanelFrame m_frame;

private:
    void repaintIf(bool changed)
    {
        if (changed)
            static_cast<Widget *>(this)->update();
    }
};

} // namespace tk
