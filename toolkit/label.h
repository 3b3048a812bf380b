#pragma once

#include "controlenums.h"

#include <QLabel>

// A label a stored layout can hold: its place and size, its caption, its anchors, whether it
// shows, and whether a caption too long for one line wraps onto the next.
class TLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(int Left READ left WRITE setLeft)
    Q_PROPERTY(int Top READ top WRITE setTop)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(int Height READ height WRITE setHeight)
    Q_PROPERTY(tk::TAnchors Anchors READ anchors WRITE setAnchors)
    Q_PROPERTY(bool Visible READ visibleFlag WRITE setVisibleFlag)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap)
    Q_CLASSINFO("translate:Caption", "true")
    Q_CLASSINFO("default:Anchors", "akLeft|akTop")
    Q_CLASSINFO("default:Visible", "true")
    Q_CLASSINFO("default:WordWrap", "false")

public:
    explicit TLabel(QWidget *parent = nullptr);

    int left() const { return x(); }
    void setLeft(int value);
    int top() const { return y(); }
    void setTop(int value);
    void setWidth(int value);
    void setHeight(int value);

    tk::TAnchors anchors() const;
    void setAnchors(tk::TAnchors value);

    // The label's own visibility setting, whatever its parent's state.
    bool visibleFlag() const;
    void setVisibleFlag(bool value) { setVisible(value); }
};
