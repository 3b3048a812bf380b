#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// How the designer shows a form, apart from what its layout holds: the controls the layout
// keeps hidden that are shown on the desk while they are edited (an info panel, say), and the
// controls the layout keeps visible that hide themselves at their first paint while designed
// (an info panel does) and are shown again, so that the layout still holds them visible.
//
// None of this is written: while the layout is written (see WritingLayout), the controls shown
// for editing are hidden, as the layout has them.
class DesignViewState : public QObject
{
    Q_OBJECT

public:
    explicit DesignViewState(QObject *parent = nullptr);

    // Starts watching the controls of form that the layout keeps visible.
    void watchFirstPaints(QObject *form);

    bool isShownForEditing(const QObject *control) const;
    // Shows (or hides again) a control the layout keeps hidden; a control the layout shows is
    // left alone. Signals changed when it did something.
    void setShownForEditing(QWidget *control, bool shown);
    // The control goes back to what its layout says: no longer shown for editing (its Visible
    // is being given a value of its own, or it leaves the form).
    void forgetShown(const QObject *component);
    // The control's own setter decides from now on whether it shows: it is no longer shown
    // again after its first paint.
    void forgetKeptVisible(const QObject *component);

    // While one of these lives, the controls shown for editing are hidden, as the layout has
    // them; afterwards they are shown again.
    class WritingLayout
    {
    public:
        explicit WritingLayout(const DesignViewState &state);
        ~WritingLayout();
        WritingLayout(const WritingLayout &) = delete;
        WritingLayout &operator=(const WritingLayout &) = delete;

    private:
        const DesignViewState &m_state;
        QList<QPointer<QWidget>> m_hidden;
    };

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepVisibleAfterFirstPaint(QWidget *control);

    QList<QPointer<QWidget>> m_shown;
    QList<QPointer<QWidget>> m_keptVisible;
    mutable bool m_writing = false;
};
