#pragma once

#include "controlenums.h"

#include <QPointer>

#include <optional>
#include <QWidget>

#include <QPushButton>

namespace tk {

// A top-level form built in code and owned by another window (destroyed with it): a caption,
// a Tag, the first-showing position rule, optional stay-on-top, and default and cancel
// buttons that Enter and Escape press as in a dialog. Closing it only hides it, and showing it
// again brings it back where and as large as the user left it.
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
    // poMainFormCenter centres the form on the application's main form at its first showing;
    // poDefault leaves the place to the window system; poDesigned keeps its Left and Top.
    void setPosition(TPosition position) { m_position = position; }
    TPosition position() const { return m_position; }

    // Enter presses the focused push button, or else the default one; Escape presses the
    // cancel button.
    void setDefaultButton(QPushButton *button) { m_defaultButton = button; }
    void setCancelButton(QPushButton *button) { m_cancelButton = button; }
    QPushButton *defaultButton() const { return m_defaultButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    // Resizes the client area. A hidden window gets its resize event at once too, so that
    // anchored controls follow now and not only at the first showing.
    void setClientSize(const QSize &size);

    // Moves the visible child controls together so that their common bounding box starts at
    // the client area's top-left corner, and gives the client area exactly that box's size.
    void fitToControlsOnce();

    // Visible, in front, and the active window.
    void showNonModal();

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void placeAtFirstShowing();

    int m_tag = 0;
    TPosition m_position = poDesigned;
    bool m_placed = false;
    std::optional<QPoint> m_leftAt;
    QPointer<QPushButton> m_defaultButton;
    QPointer<QPushButton> m_cancelButton;
};

// Where a window of outerSize is centred on a main window's frame: the top-left corner, never
// left of or above the screen's origin.
QPoint centredOn(const QRect &mainFrame, const QSize &outerSize);

} // namespace tk
