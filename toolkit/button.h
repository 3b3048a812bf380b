#pragma once

#include "controlenums.h"
#include "notifyevent.h"

#include <QPushButton>

// A push button a stored layout can hold: its place and size, its caption (an '&' marks the
// accelerator), its anchors, and its one click handler. OnClick is the handler of
// tk::setClickHandler, so code that rewires the button later replaces the one the layout
// bound, and the layout writes back whichever is bound by name at the time.
class TButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(int Left READ left WRITE setLeft)
    Q_PROPERTY(int Top READ top WRITE setTop)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(int Height READ height WRITE setHeight)
    Q_PROPERTY(tk::TAnchors Anchors READ anchors WRITE setAnchors)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool Visible READ visibleFlag WRITE setVisibleFlag)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(tk::NotifyEvent OnClick READ onClick WRITE setOnClick)
    Q_CLASSINFO("translate:Caption", "true")
    Q_CLASSINFO("default:Anchors", "akLeft|akTop")
    Q_CLASSINFO("default:Enabled", "true")
    Q_CLASSINFO("default:Visible", "true")

public:
    explicit TButton(QWidget *parent = nullptr);

    int left() const { return x(); }
    void setLeft(int value);
    int top() const { return y(); }
    void setTop(int value);
    void setWidth(int value);
    void setHeight(int value);

    tk::TAnchors anchors() const;
    void setAnchors(tk::TAnchors value);

    // The button's own visibility setting, whatever its parent's state.
    bool visibleFlag() const;
    void setVisibleFlag(bool value) { setVisible(value); }

    tk::NotifyEvent onClick() const;
    void setOnClick(const tk::NotifyEvent &event);
};
