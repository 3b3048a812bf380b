#include "button.h"

#include "anchors.h"
#include "clickhandler.h"

TButton::TButton(QWidget *parent)
    : QPushButton(parent)
{
}

void TButton::setLeft(int value)
{
    if (value != x())
        move(value, y());
}

void TButton::setTop(int value)
{
    if (value != y())
        move(x(), value);
}

void TButton::setWidth(int value)
{
    if (value != width())
        resize(value, height());
}

void TButton::setHeight(int value)
{
    if (value != height())
        resize(width(), value);
}

tk::TAnchors TButton::anchors() const
{
    return tk::anchorsOf(this);
}

void TButton::setAnchors(tk::TAnchors value)
{
    tk::setAnchors(this, value);
}

bool TButton::visibleFlag() const
{
    // A child that was never hidden explicitly shows with its parent.
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

tk::NotifyEvent TButton::onClick() const
{
    return tk::clickHandler(this);
}

void TButton::setOnClick(const tk::NotifyEvent &event)
{
    tk::setClickHandler(this, event);
}
