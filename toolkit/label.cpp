/*
 * Construction only passes the parent on to PlacedWidget.
 */
#include "label.h"

TLabel::TLabel(QWidget *parent)
    : PlacedWidget(parent)
{
}
