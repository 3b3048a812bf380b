#pragma once

#include "toolkit/controlenums.h"
#include "toolkit/controlevents.h"
#include "toolkit/placedwidget.h"
#include "toolkit/sizeconstraints.h"

#include <QPointer>
#include <QWidget>

class TPopupMenu;

namespace tk {

// A control as the kit's components see it: a child widget with the standard published
// properties. Published properties are the Q_PROPERTYs whose names begin with a capital
// letter; a stored layout records those that differ from their declared defaults.
//
// The mouse events fire from the control's own mouse handlers; a derived class that handles
// the mouse too calls these. They come in the classic toolkit's order: a completed left click
// runs click() before the mouse-up event; a double click runs dblClick() and then the
// mouse-down event flagged ssDouble, and its release is no second click. The control takes the mouse events it gets: like the classic
// toolkit's controls, it does not pass them on to its parent. A class that publishes a
// PopupMenu declares the property with popupMenu and setPopupMenu; the menu then shows at the
// pointer on a right click.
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
    Q_PROPERTY(tk::SizeConstraints Constraints READ constraints WRITE setConstraints)
    Q_PROPERTY(tk::MouseEvent OnMouseDown READ onMouseDown WRITE setOnMouseDown)
    Q_PROPERTY(tk::MouseMoveEvent OnMouseMove READ onMouseMove WRITE setOnMouseMove)
    Q_PROPERTY(tk::MouseEvent OnMouseUp READ onMouseUp WRITE setOnMouseUp)
    Q_CLASSINFO("default:Align", "alNone")
    Q_CLASSINFO("default:Anchors", "akLeft|akTop")
    Q_CLASSINFO("default:Enabled", "true")
    Q_CLASSINFO("default:Visible", "true")
    Q_CLASSINFO("default:ParentShowHint", "true")
    Q_CLASSINFO("default:ShowHint", "false")

public:
    explicit Control(QWidget *parent = nullptr);

    // Moves and sizes the control as the classic toolkit does: the new bounds are first
    // offered to canResize, which may change the size or refuse the whole change, then the
    // size is bound by the size constraints, which constrainedResize may change for this once.
    // Left, Top, Width and Height come here.
    void setBounds(int left, int top, int width, int height);
    void setBounds(const QRect &bounds) { setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height()); }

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

    // Applied as the widget's minimum and maximum size.
    const SizeConstraints &constraints() const { return m_constraints; }
    void setConstraints(const SizeConstraints &value);

    TPopupMenu *popupMenu() const;
    void setPopupMenu(TPopupMenu *menu);

    const MouseEvent &onMouseDown() const { return m_onMouseDown; }
    void setOnMouseDown(const MouseEvent &event) { m_onMouseDown = event; }
    const MouseMoveEvent &onMouseMove() const { return m_onMouseMove; }
    // Assigning a handler makes the control follow the pointer with no button held, too.
    void setOnMouseMove(const MouseMoveEvent &event);
    const MouseEvent &onMouseUp() const { return m_onMouseUp; }
    void setOnMouseUp(const MouseEvent &event) { m_onMouseUp = event; }

    // What a completed left click and a double click do; a class that publishes OnClick or
    // OnDblClick raises it here.
    virtual void click() {}
    virtual void dblClick() {}

protected:
    // The hooks of setBounds; a class that publishes OnCanResize or OnConstrainedResize
    // raises them here. Limits of 0 mean none.
    virtual bool canResize(int &newWidth, int &newHeight);
    virtual void constrainedResize(int &minWidth, int &minHeight, int &maxWidth, int &maxHeight);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void fireMouseButtonEvent(const MouseEvent &handler, const QMouseEvent &event);

    // A left press that may still end in a click.
    bool m_clicked = false;
    TAlign m_align = alNone;
    bool m_parentShowHint = true;
    bool m_showHint = false;
    SizeConstraints m_constraints;
    QPointer<TPopupMenu> m_popupMenu;
    MouseEvent m_onMouseDown;
    MouseMoveEvent m_onMouseMove;
    MouseEvent m_onMouseUp;
};

} // namespace tk
