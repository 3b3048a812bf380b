#pragma once

#include "layoutcontainer.h"

#include <QMenuBar>

class TMenuItem;

// A form's menu bar: its top-level items, in order, each a TMenuItem.
class TMainMenu : public QMenuBar, public tk::LayoutContainer
{
    Q_OBJECT
public:
    explicit TMainMenu(QWidget *parent = nullptr);

    int count() const;
    TMenuItem *item(int index) const;
    // Puts item at index among the top-level items (at the end when index is out of range).
    void insert(int index, TMenuItem *item);
    void add(TMenuItem *item) { insert(count(), item); }

    void addLayoutChild(QObject *child) override;
    QList<QObject *> layoutChildren() const override;

private:
    QList<TMenuItem *> items() const;
};
