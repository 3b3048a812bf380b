#pragma once

#include "toolkit/placedwidget.h"

#include <QListWidget>
#include <QStringList>

// A list box a stored layout can hold: its place and size, its lines, its anchors, and
// whether it shows.
class TListBox : public tk::PlacedWidget<QListWidget>
{
    Q_OBJECT
    TK_PLACED_PROPERTIES
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool Visible READ visibleFlag WRITE setVisibleFlag)
    Q_PROPERTY(QStringList Items READ items WRITE setItems)
    Q_CLASSINFO("translate:Items", "true")
    Q_CLASSINFO("default:Enabled", "true")
    Q_CLASSINFO("default:Visible", "true")

public:
    explicit TListBox(QWidget *parent = nullptr);

    // The lines, top to bottom; setting them replaces every line.
    QStringList items() const;
    void setItems(const QStringList &lines);
};
