#pragma once

#include "designer/designcontext.h"

#include <QCoreApplication>
#include <QUndoCommand>

// One undo step of Setup Designer. Every edit follows one rule: it is made first, through the
// component's own setter where it has one (so the setter's questions are asked once, and the
// step records the values as the component ended up with them), and then recorded as a
// command. The first redo() therefore only tells the views; every later undo() and redo()
// puts the recorded values back silently and tells them too. So every change, made, undone or
// redone, reaches every view through DesignContext::changed.
//
// Merging is decided here: steps of the same kind with the same non-zero gesture number (one
// drag, one held key) that touch the same components merge into the first, which takes the
// later one's end state; a merged step that leaves everything as it was is dropped.
//
// A new kind of edit is a subclass with undoEdit() and redoEdit(), and, to merge, sameTargets()
// and takeEndOf().
class DesignCommand : public QUndoCommand
{
    Q_DECLARE_TR_FUNCTIONS(DesignCommand)

public:
    DesignCommand(DesignContext *context, const QString &text, int gesture = 0);

    void undo() final;
    void redo() final;
    int id() const final;
    bool mergeWith(const QUndoCommand *other) final;

protected:
    DesignContext *context() const { return m_context; }

    virtual void undoEdit() = 0;
    virtual void redoEdit() = 0;
    // What the step touches, for the views.
    virtual DesignContext::Change change() const { return DesignContext::Change::Values; }
    // Merging: whether other (of the same class) changes the same components; then taking its
    // end state; and whether the merged step changes anything at all.
    virtual bool sameTargets(const DesignCommand &) const { return false; }
    virtual void takeEndOf(const DesignCommand &) {}
    virtual bool changesNothing() const { return false; }

private:
    DesignContext *m_context;
    int m_gesture;
    bool m_made = true;
};
