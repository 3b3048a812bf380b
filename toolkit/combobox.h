#pragma once

#include "toolkit/controlenums.h"

#include <QComboBox>
#include <QStringList>

// A drop-down list to choose from that a stored layout can hold: its place and size, its
// choices, its anchors, and whether it shows and takes input. The chosen item is run-time
// state, so the layout does not keep it.
class TComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(int Left READ left WRITE setLeft)
    Q_PROPERTY(int Top READ top WRITE setTop)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(int Height READ height WRITE setHeight)
    Q_PROPERTY(tk::TAnchors Anchors READ anchors WRITE setAnchors)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool Visible READ visibleFlag WRITE setVisibleFlag)
    Q_PROPERTY(QStringList Items READ items WRITE setItems)
    Q_CLASSINFO("translate:Items", "true")
    Q_CLASSINFO("default:Anchors", "akLeft|akTop")
    Q_CLASSINFO("default:Enabled", "true")
    Q_CLASSINFO("default:Visible", "true")

public:
    explicit TComboBox(QWidget *parent = nullptr);

    int left() const { return x(); }
    void setLeft(int value);
    int top() const { return y(); }
    void setTop(int value);
    void setWidth(int value);
    void setHeight(int value);

    tk::TAnchors anchors() const;
    void setAnchors(tk::TAnchors value);

    // The combo box's own visibility setting, whatever its parent's state.
    bool visibleFlag() const;
    void setVisibleFlag(bool value) { setVisible(value); }

    // The choices, top to bottom; setting them replaces every choice and chooses the item of
    // the same index as before when there still is one, else the first.
    QStringList items() const;
    void setItems(const QStringList &choices);
};
