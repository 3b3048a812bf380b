#include "control.h"

#include "anchors.h"

namespace tk {

Control::Control(QWidget *parent)
    : QWidget(parent)
{
}

void Control::setLeft(int value)
{
    if (value != x())
        move(value, y());
}

void Control::setTop(int value)
{
    if (value != y())
        move(x(), value);
}

void Control::setWidth(int value)
{
    if (value != width())
        resize(value, height());
}

void Control::setHeight(int value)
{
    if (value != height())
        resize(width(), value);
}

void Control::setAlign(TAlign value)
{
    if (value == m_align)
        return;
    m_align = value;
    if (value == alTop)
        alignToTop(this);
}

TAnchors Control::anchors() const
{
    return anchorsOf(this);
}

void Control::setAnchors(TAnchors value)
{
    tk::setAnchors(this, value);
}

bool Control::visibleFlag() const
{
    // A child that was never hidden explicitly shows with its parent.
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

void Control::setVisibleFlag(bool value)
{
    setVisible(value);
}

} // namespace tk
