#pragma once

#include "toolkit/menuentries.h"

#include <QMenuBar>

class TMenuItem;

// A form's menu bar: its top-level items, in order, each a TMenuItem.
class TMainMenu : public QMenuBar, public tk::MenuEntries
{
    Q_OBJECT
public:
    explicit TMainMenu(QWidget *parent = nullptr);

protected:
    QWidget *entryWidget() const override;
    // Items belong to the form that owns the menu bar.
    QObject *entryOwner() const override;
};
