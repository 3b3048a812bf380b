#pragma once

#include "toolkit/notifyevent.h"
#include "toolkit/placedwidget.h"

#include <QPushButton>

// A push button a stored layout can hold: its place and size, its caption (an '&' marks the
// accelerator), its anchors, and its one click handler. OnClick is the handler of
// tk::setClickHandler, so code that rewires the button later replaces the one the layout
// bound, and the layout writes back whichever is bound by name at the time.
class TButton : public tk::PlacedWidget<QPushButton>
{
    Q_OBJECT
    TK_PLACED_PROPERTIES
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool Visible READ visibleFlag WRITE setVisibleFlag)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(tk::NotifyEvent OnClick READ onClick WRITE setOnClick)
    Q_CLASSINFO("translate:Caption", "true")
    Q_CLASSINFO("default:Enabled", "true")
    Q_CLASSINFO("default:Visible", "true")

public:
    explicit TButton(QWidget *parent = nullptr);

    tk::NotifyEvent onClick() const;
    void setOnClick(const tk::NotifyEvent &event);
};
