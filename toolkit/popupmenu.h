#pragma once

#include "toolkit/menuentries.h"

#include <QMenu>

class TMenuItem;

// A menu that a control shows at the pointer on a right click (its PopupMenu property): its
// items, in order, each a TMenuItem. It is a component of the form; it stays a popup window
// whatever widget a layout makes its parent.
class TPopupMenu : public QMenu, public tk::MenuEntries
{
    Q_OBJECT
public:
    explicit TPopupMenu(QWidget *parent = nullptr);

protected:
    QWidget *entryWidget() const override;
    // Its items are its own: a form's client area, where a layout may put the menu, must not
    // list them as controls of its own.
    QObject *entryOwner() const override;
    void changeEvent(QEvent *event) override;
};
