#pragma once

#include "notifyevent.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QStatusBar;
class TBoardHighlight;

// The popup window of a group of linked highlights: a resizable stay-on-top tool window that
// shows the group's info panel, a memo with its text, Previous, Next and Done, and a status
// bar. Closing it hides it; it lives as long as the highlight that created it.
class TPopupForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit TPopupForm(TBoardHighlight *owner);

    QStatusBar *PopupStatus = nullptr;

    TBoardHighlight *ownerHighlight() const;
    void setOwnerHighlight(TBoardHighlight *highlight);
    bool autoClose() const { return m_autoClose; }
    void setAutoClose(bool value) { m_autoClose = value; }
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

    // Makes the popup visible, brings it to the front and makes it the active window.
    void showAndActivate();

    // The handlers of the activation change and of the pointer leaving the window.
    void activationChanged(bool active);
    void pointerLeft();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<TBoardHighlight> m_owner;
    bool m_autoClose = false;
    bool m_shownOnce = false;
    int m_tag = 0;
};
