#pragma once

#include "toolkit/anchors.h"
#include "toolkit/controlenums.h"

#include <QWidget>

// The published place, size and anchors of a PlacedWidget, first in its class's declaration,
// where moc reads them (the layout reader sets properties in declaration order). Visible
// (visibleFlag, setVisibleFlag) follows whatever the class publishes between.
#define TK_PLACED_PROPERTIES                                                                       \
    Q_PROPERTY(int Left READ left WRITE setLeft)                                                   \
    Q_PROPERTY(int Top READ top WRITE setTop)                                                      \
    Q_PROPERTY(int Width READ width WRITE setWidth)                                                \
    Q_PROPERTY(int Height READ height WRITE setHeight)                                             \
    Q_PROPERTY(tk::TAnchors Anchors READ anchors WRITE setAnchors)                                 \
    Q_CLASSINFO("default:Anchors", "akLeft|akTop")

namespace tk {

// The control's own visibility setting, whatever its parent's state: a child that was never
// hidden explicitly shows with its parent.
bool ownVisibility(const QWidget *control);

// A Qt widget as a stored layout's control: Left and Top move it, Width and Height resize it
// (each doing nothing when it is already so), Anchors keep its distances to its parent's
// edges, Visible is its own setting. The class declares TK_PLACED_PROPERTIES and Visible.
template<class Widget>
class PlacedWidget : public Widget
{
public:
    using Widget::Widget;

    int left() const { return this->x(); }
    void setLeft(int value)
    {
        if (value != this->x())
            this->move(value, this->y());
    }
    int top() const { return this->y(); }
    void setTop(int value)
    {
        if (value != this->y())
            this->move(this->x(), value);
    }
    void setWidth(int value)
    {
        if (value != this->width())
            this->resize(value, this->height());
    }
    void setHeight(int value)
    {
        if (value != this->height())
            this->resize(this->width(), value);
    }

    TAnchors anchors() const { return anchorsOf(this); }
    void setAnchors(TAnchors value) { tk::setAnchors(this, value); }

    bool visibleFlag() const { return ownVisibility(this); }
    void setVisibleFlag(bool value) { this->setVisible(value); }
};

} // namespace tk
