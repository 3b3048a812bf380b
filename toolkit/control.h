#pragma once

#include "controlenums.h"

#include <QWidget>

namespace tk {

// A control as the kit's components see it: a child widget with the standard published
// properties. Published properties are the Q_PROPERTYs whose names begin with a capital
// letter; a stored layout records those that differ from their declared defaults.
class Control : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Left READ left WRITE setLeft)
    Q_PROPERTY(int Top READ top WRITE setTop)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(int Height READ height WRITE setHeight)
    Q_PROPERTY(tk::TAlign Align READ align WRITE setAlign)
    Q_PROPERTY(tk::TAnchors Anchors READ anchors WRITE setAnchors)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool Visible READ visibleFlag WRITE setVisibleFlag)
    Q_PROPERTY(bool ParentShowHint READ parentShowHint WRITE setParentShowHint)
    Q_PROPERTY(bool ShowHint READ showHint WRITE setShowHint)
    Q_CLASSINFO("default:Align", "alNone")
    Q_CLASSINFO("default:Anchors", "akLeft|akTop")
    Q_CLASSINFO("default:Enabled", "true")
    Q_CLASSINFO("default:Visible", "true")
    Q_CLASSINFO("default:ParentShowHint", "true")
    Q_CLASSINFO("default:ShowHint", "false")

public:
    explicit Control(QWidget *parent = nullptr);

    int left() const { return x(); }
    void setLeft(int value);
    int top() const { return y(); }
    void setTop(int value);
    void setWidth(int value);
    void setHeight(int value);

    TAlign align() const { return m_align; }
    void setAlign(TAlign value);
    TAnchors anchors() const;
    void setAnchors(TAnchors value);

    // The control's own visibility setting, whatever its parent's state.
    bool visibleFlag() const;
    void setVisibleFlag(bool value);

    bool parentShowHint() const { return m_parentShowHint; }
    void setParentShowHint(bool value) { m_parentShowHint = value; }
    bool showHint() const { return m_showHint; }
    void setShowHint(bool value) { m_showHint = value; }

private:
    TAlign m_align = alNone;
    bool m_parentShowHint = true;
    bool m_showHint = false;
};

} // namespace tk
