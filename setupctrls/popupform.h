#pragma once

#include "toolkit/notifyevent.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class TBoardHighlight;
class TRadioPanel;

// The popup window of a group of linked highlights: a resizable stay-on-top tool window that
// shows the group's info panel, a memo with its text, Previous, Next and Done, and a status
// bar. Closing it hides it; it lives as long as the highlight that created it.
class TPopupForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
    Q_PROPERTY(int Tag READ tag WRITE setTag)
    Q_CLASSINFO("translate:Caption", "true")

public:
    explicit TPopupForm(TBoardHighlight *owner);

    // Whether some open window, hidden ones included, already carries a group's popup's
    // caption and Tag: the group's popup exists (or a window took its name).
    static bool groupPopupExists(const QString &caption, int tag);

    // Builds the popup of the owner highlight's group: takes its info panel over, sizes the
    // window from it, places it where the panel was laid out relative to the board image
    // (below the board without a panel), creates the controls with the buttons bound to the
    // owner and keeps the window on the screen. Shows nothing.
    void build();
    // The first showing: shown, activated, and the info panel (else Done) focused.
    void showFirstTime();

    QStatusBar *PopupStatus = nullptr;

    TBoardHighlight *ownerHighlight() const;
    void setOwnerHighlight(TBoardHighlight *highlight);
    bool autoClose() const { return m_autoClose; }
    // While set and the window is shown, the pointer is watched until it is outside the whole
    // window; see pointerLeft.
    void setAutoClose(bool value);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Left, Top, Width and Height of the whole window, frame and caption included.
    QRect outerRect() const;
    void setOuterSize(int width, int height);
    QMargins frameMargins() const;

    // The form's activation events, and its close handler.
    tk::NotifyEvent onActivate;
    tk::NotifyEvent onDeactivate;
    std::function<void(QObject *sender)> onClose;

    // Creates the status bar, the Previous, Next and Done buttons and the read-only memo
    // (empty, memoHeight high) in the client area as it is now, each anchored so that
    // enlarging the window stretches the memo and the status bar, keeps Previous at the
    // bottom left, Done at the bottom right and Next centred.
    void createControls(int memoHeight);
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *doneButton() const { return m_done; }
    QPlainTextEdit *statusMemo() const { return m_memo; }

    // The board moved from one place and zoom to another (a zoom step): the window keeps its
    // place relative to the board, scaled with it, and stays on the screen. A window the user
    // moved keeps where the user put it relative to the board.
    void followBoard(const QPoint &fromPlace, double fromZoom, const QPoint &toPlace, double toZoom);

    // Moves the window back onto a screen of that size, once per direction: a window that
    // starts left of or above the screen starts at 0, one that sticks out to the right or
    // bottom ends at the screen's edge.
    void keepOnScreen(const QSize &screen);

    // The highlight that opened the popup from the keyboard: closing the popup hands the focus
    // back to it. None for a popup opened by the pointer.
    QWidget *focusReturn() const { return m_focusReturn; }
    void setFocusReturn(QWidget *control) { m_focusReturn = control; }

    // Makes the popup visible, brings it to the front and makes it the active window.
    void showAndActivate();

    // The handlers of the activation change and of the pointer leaving the window.
    void activationChanged(bool active);
    void pointerLeft();
    // Whether the pointer is being watched until it leaves the window's frame.
    bool watchingPointer() const { return m_pointerWatch.isActive(); }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Moves the panel into the popup and sizes the client area from it; returns where the
    // panel was laid out.
    QPoint adoptPanel(TRadioPanel *panel, int memoHeight);
    void place(const QPoint &panelPlace, bool withPanel);
    // The window is not where it was last put: the user moved it. It keeps that place relative
    // to the board from now on.
    void noteUserPlace(const QPoint &boardPlace, double zoom);
    // Puts the window's frame at place, kept on the screen.
    void keepOnScreen(QRect place, const QSize &screen);
    void watchPointer();
    // Takes the window's own frame once the window manager has told it.
    void noteFrame();
    // Tab goes through the info panel's controls, then Previous, Next and Done.
    void orderTabs();
    void returnFocus();


    QPointer<TBoardHighlight> m_owner;
    QPointer<TRadioPanel> m_panel;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_done = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    bool m_autoClose = false;
    QTimer m_pointerWatch;
    // The window manager has told this window's frame.
    bool m_frameKnown = false;
    // keepOnScreen moved it against the right or bottom edge of the screen.
    bool m_keptRight = false;
    bool m_keptBottom = false;
    int m_tag = 0;
    QPointer<QWidget> m_focusReturn;
    // Where the window belongs relative to the board's top-left corner, at 100 %, and where it
    // was last put for that: a window found elsewhere was moved by the user.
    QPointF m_boardOffset;
    QPoint m_placedAt;
};
