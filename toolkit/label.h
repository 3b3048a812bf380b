#pragma once

#include "toolkit/placedwidget.h"

#include <QLabel>

// A label a stored layout can hold: its place and size, its caption, its anchors, whether it
// shows, and whether a caption too long for one line wraps onto the next.
class TLabel : public tk::PlacedWidget<QLabel>
{
    Q_OBJECT
    TK_PLACED_PROPERTIES
    Q_PROPERTY(bool Visible READ visibleFlag WRITE setVisibleFlag)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap)
    Q_CLASSINFO("translate:Caption", "true")
    Q_CLASSINFO("default:Visible", "true")
    Q_CLASSINFO("default:WordWrap", "false")

public:
    explicit TLabel(QWidget *parent = nullptr);
};
