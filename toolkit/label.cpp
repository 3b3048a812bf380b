#include "label.h"

#include "anchors.h"

TLabel::TLabel(QWidget *parent)
    : QLabel(parent)
{
}

void TLabel::setLeft(int value)
{
    if (value != x())
        move(value, y());
}

void TLabel::setTop(int value)
{
    if (value != y())
        move(x(), value);
}

void TLabel::setWidth(int value)
{
    if (value != width())
        resize(value, height());
}

void TLabel::setHeight(int value)
{
    if (value != height())
        resize(width(), value);
}

tk::TAnchors TLabel::anchors() const
{
    return tk::anchorsOf(this);
}

void TLabel::setAnchors(tk::TAnchors value)
{
    tk::setAnchors(this, value);
}

bool TLabel::visibleFlag() const
{
    // A child that was never hidden explicitly shows with its parent.
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}
