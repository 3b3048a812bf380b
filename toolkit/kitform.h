#pragma once

#include "toolkit/controlenums.h"

#include <QPointer>

#include <optional>
#include <QWidget>

#include <QPushButton>

namespace tk {

// A top-level form built in code and owned by another window (destroyed with it): a caption,
// a Tag, the first-showing position rule, optional stay-on-top, and default and cancel
// buttons that Enter and Escape press as in a dialog. Closing it only hides it, whichever way,
// and showing it again brings it back where and as large as the user left it, restored if it
// was minimised. While hidden it holds no window buffer: the next showing paints it afresh.
class KitForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
    Q_PROPERTY(int Tag READ tag WRITE setTag)
    Q_CLASSINFO("translate:Caption", "true")

public:
    // A new form is hidden, 320 x 240, at (0, 0) until its position rule places it.
    explicit KitForm(QWidget *owner);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void setStayOnTop(bool onTop);
    // poMainFormCenter centres the form, by its own frame, on the application's main form at
    // its first showing; poDefault leaves the place to the window system unless that place
    // covers the main form's title bar, menu bar or title line (see setTitleLine), in which case
    // the form moves straight down below them; poDesigned keeps its Left and Top.
    void setPosition(TPosition position) { m_position = position; }
    TPosition position() const { return m_position; }
    // The line at the top of the main form's client area that a form placed by the window
    // system must leave free, together with the title bar and menu bar above it.
    void setTitleLine(QWidget *titleLine) { m_titleLine = titleLine; }

    // Enter presses the focused push button, or else the default one; Escape presses the
    // cancel button.
    void setDefaultButton(QPushButton *button) { m_defaultButton = button; }
    void setCancelButton(QPushButton *button) { m_cancelButton = button; }

    // Resizes the client area. A hidden window gets its resize event at once too, so that
    // anchored controls follow now and not only at the first showing.
    void setClientSize(const QSize &size);

    // Moves the visible child controls together so that their common bounding box starts at
    // the client area's top-left corner, and gives the client area exactly that box's size.
    void fitToControlsOnce();

    // Visible, restored if it was minimised, in front, and the active window.
    void showNonModal();

    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void placeAtFirstShowing();
    // Once the window system has framed and placed the window at its first showing: centred
    // again by the real frame, or moved off the main form's menu bar.
    void finishFirstPlacement();
    // The main form's title bar, menu bar and title line on the screen; empty without them.
    QRect mainFormTop() const;

    int m_tag = 0;
    TPosition m_position = poDesigned;
    bool m_placed = false;
    bool m_placementPending = false;
    // Where the client area was when the window was last hidden.
    std::optional<QPoint> m_leftAt;
    // The client size last asked through setClientSize: the window system tells it back only
    // after the place it chose, and a move before would ask for the older size again.
    std::optional<QSize> m_sizeAsked;
    QPointer<QWidget> m_titleLine;
    QPointer<QPushButton> m_defaultButton;
    QPointer<QPushButton> m_cancelButton;
};

// Where a window of outerSize is centred on a main window's frame: the top-left corner, never
// left of or above the screen's origin.
QPoint centredOn(const QRect &mainFrame, const QSize &outerSize);

} // namespace tk
