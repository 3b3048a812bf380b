/*
 * Push button whose OnClick property reads and writes the handler kept by tk::clickHandler.
 */
#include "button.h"

#include "toolkit/clickhandler.h"

TButton::TButton(QWidget *parent)
    : PlacedWidget(parent)
{
}

tk::NotifyEvent TButton::onClick() const
{
    return tk::clickHandler(this);
}

void TButton::setOnClick(const tk::NotifyEvent &event)
{
    tk::setClickHandler(this, event);
}
