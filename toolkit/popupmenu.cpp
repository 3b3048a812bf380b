#include "popupmenu.h"

#include <QEvent>

TPopupMenu::TPopupMenu(QWidget *parent)
    : QMenu(parent)
{
}

QWidget *TPopupMenu::entryWidget() const
{
    return const_cast<TPopupMenu *>(this);
}

QObject *TPopupMenu::entryOwner() const
{
    return const_cast<TPopupMenu *>(this);
}

void TPopupMenu::changeEvent(QEvent *event)
{
    QMenu::changeEvent(event);
    // QWidget::setParent(parent) makes any window an ordinary child widget, and layouts place
    // their components that way; a menu embedded in its form would never pop up.
    if (event->type() == QEvent::ParentChange && windowType() != Qt::Popup)
        setWindowFlags(windowFlags() | Qt::Popup);
}
