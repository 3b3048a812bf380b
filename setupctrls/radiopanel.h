#pragma once

#include "toolkit/control.h"
#include "toolkit/controlevents.h"
#include "toolkit/framedpanel.h"
#include "toolkit/notifyevent.h"
#include "toolkit/popupmenu.h"

#include <QPointer>
#include <QStringList>

class QPlainTextEdit;

// The info panel: a container whose contents a highlight's popup window shows. It is never
// seen where it is laid out; the first popup of its group adopts it, shows it at its top and
// copies its Lines into the popup's memo.
class TRadioPanel : public tk::Control, public tk::FramedPanel<TRadioPanel>
{
    Q_OBJECT
    Q_PROPERTY(bool RadioEnabled READ radioEnabled WRITE setRadioEnabled)
    Q_PROPERTY(QStringList Lines READ lines WRITE setLines)
    Q_PROPERTY(int MemoHeight READ memoHeight WRITE setMemoHeight)
    Q_PROPERTY(tk::TAnchors FinalAnchors READ finalAnchors WRITE setFinalAnchors)
    Q_PROPERTY(tk::NotifyEvent OnRadioChange MEMBER m_onRadioChange)
    Q_PROPERTY(tk::NotifyEvent OnActivate MEMBER m_onActivate)
    Q_PROPERTY(tk::NotifyEvent OnDeactivate MEMBER m_onDeactivate)
    Q_PROPERTY(tk::TBevelCut BevelInner READ bevelInner WRITE setBevelInner)
    Q_PROPERTY(tk::TBevelCut BevelOuter READ bevelOuter WRITE setBevelOuter)
    Q_PROPERTY(int BevelWidth READ bevelWidth WRITE setBevelWidth)
    Q_PROPERTY(tk::TBiDiMode BiDiMode MEMBER m_biDiMode)
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(tk::TBorderStyle BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(bool Ctl3D MEMBER m_ctl3D)
    Q_PROPERTY(bool FullRepaint MEMBER m_fullRepaint)
    Q_PROPERTY(bool ParentBiDiMode MEMBER m_parentBiDiMode)
    Q_PROPERTY(bool ParentColor MEMBER m_parentColor)
    Q_PROPERTY(bool ParentCtl3D MEMBER m_parentCtl3D)
    Q_PROPERTY(bool ParentFont MEMBER m_parentFont)
    Q_PROPERTY(TPopupMenu *PopupMenu READ popupMenu WRITE setPopupMenu)
    Q_PROPERTY(int TabOrder MEMBER m_tabOrder)
    Q_PROPERTY(bool TabStop MEMBER m_tabStop)
    Q_PROPERTY(tk::CanResizeEvent OnCanResize READ onCanResize WRITE setOnCanResize)
    Q_PROPERTY(tk::NotifyEvent OnClick MEMBER m_onClick)
    Q_PROPERTY(tk::ConstrainedResizeEvent OnConstrainedResize READ onConstrainedResize WRITE setOnConstrainedResize)
    Q_PROPERTY(tk::NotifyEvent OnDblClick MEMBER m_onDblClick)
    Q_PROPERTY(tk::NotifyEvent OnEnter MEMBER m_onEnter)
    Q_PROPERTY(tk::NotifyEvent OnExit MEMBER m_onExit)
    Q_PROPERTY(tk::NotifyEvent OnResize MEMBER m_onResize)
    Q_CLASSINFO("translate:Lines", "true")
    // The panel's anchors are not its own to publish: inside a popup they come from
    // FinalAnchors.
    Q_PROPERTY(tk::TAnchors Anchors READ anchors WRITE setAnchors STORED false)
    Q_CLASSINFO("default:RadioEnabled", "false")
    Q_CLASSINFO("default:MemoHeight", "58")
    Q_CLASSINFO("default:FinalAnchors", "akLeft|akTop")
    Q_CLASSINFO("default:BevelInner", "bvNone")
    Q_CLASSINFO("default:BevelOuter", "bvRaised")
    Q_CLASSINFO("default:BevelWidth", "1")
    Q_CLASSINFO("default:BiDiMode", "bdLeftToRight")
    Q_CLASSINFO("default:BorderWidth", "0")
    Q_CLASSINFO("default:BorderStyle", "bsNone")
    Q_CLASSINFO("default:Ctl3D", "true")
    Q_CLASSINFO("default:FullRepaint", "true")
    Q_CLASSINFO("default:ParentBiDiMode", "true")
    Q_CLASSINFO("default:ParentColor", "false")
    Q_CLASSINFO("default:ParentCtl3D", "true")
    Q_CLASSINFO("default:ParentFont", "true")
    Q_CLASSINFO("default:TabOrder", "-1")
    Q_CLASSINFO("default:TabStop", "false")
    Q_CLASSINFO("default:Visible", "false")

public:
    explicit TRadioPanel(QWidget *parent = nullptr);

    bool radioEnabled() const { return m_radioEnabled; }
    void setRadioEnabled(bool value) { m_radioEnabled = value; }
    const QStringList &lines() const { return m_lines; }
    // Copies the given lines into the panel's own list.
    void setLines(const QStringList &lines) { m_lines = lines; }
    int memoHeight() const { return m_memoHeight; }
    void setMemoHeight(int value) { m_memoHeight = value; }
    tk::TAnchors finalAnchors() const { return m_finalAnchors; }
    void setFinalAnchors(tk::TAnchors anchors);

    const tk::NotifyEvent &onActivate() const { return m_onActivate; }
    const tk::NotifyEvent &onDeactivate() const { return m_onDeactivate; }
    // Raised, as for any panel, when its bounds are about to change (setBounds).
    const tk::CanResizeEvent &onCanResize() const { return m_onCanResize; }
    void setOnCanResize(const tk::CanResizeEvent &event) { m_onCanResize = event; }
    const tk::ConstrainedResizeEvent &onConstrainedResize() const { return m_onConstrainedResize; }
    void setOnConstrainedResize(const tk::ConstrainedResizeEvent &event) { m_onConstrainedResize = event; }

    // Set by the popup window that makes the panel its child: from then on a change of
    // FinalAnchors applies at once.
    bool isAdopted() const { return m_adopted; }
    void setAdopted(bool adopted) { m_adopted = adopted; }
    bool isDesignHidden() const { return m_designHidden; }
    // The controls that took this panel as theirs, kept by them, in the order they took it:
    // checking that a panel serves one group asks these, not every control beside them.
    void addUser(QObject *user);
    void removeUser(QObject *user);
    QList<QObject *> users() const;
    QPlainTextEdit *popupMemo() const;
    void setPopupMemo(QPlainTextEdit *memo);

    // A completed left click raises OnClick, a double click OnDblClick.
    void click() override;
    void dblClick() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool canResize(int &newWidth, int &newHeight) override;
    void constrainedResize(int &minWidth, int &minHeight, int &maxWidth, int &maxHeight) override;

private:
    // OnEnter and OnExit: the focused control of the panel's window moved into the panel (or
    // one of its controls) or out of it. Another window's activation moves nothing.
    void followFocus();
    bool m_focusInside = false;
    QList<QPointer<QObject>> m_users;

    bool m_radioEnabled = false;
    QStringList m_lines;
    int m_memoHeight = 58;
    tk::TAnchors m_finalAnchors = tk::akLeft | tk::akTop;
    tk::NotifyEvent m_onRadioChange;
    tk::NotifyEvent m_onActivate;
    tk::NotifyEvent m_onDeactivate;
    tk::TBiDiMode m_biDiMode = tk::bdLeftToRight;
    bool m_ctl3D = true;
    bool m_fullRepaint = true;
    bool m_parentBiDiMode = true;
    bool m_parentColor = false;
    bool m_parentCtl3D = true;
    bool m_parentFont = true;
    int m_tabOrder = -1;
    bool m_tabStop = false;
    tk::CanResizeEvent m_onCanResize;
    tk::NotifyEvent m_onClick;
    tk::ConstrainedResizeEvent m_onConstrainedResize;
    tk::NotifyEvent m_onDblClick;
    tk::NotifyEvent m_onEnter;
    tk::NotifyEvent m_onExit;
    tk::NotifyEvent m_onResize;

    bool m_adopted = false;
    bool m_designHidden = false;
    QPointer<QPlainTextEdit> m_popupMemo;
};
