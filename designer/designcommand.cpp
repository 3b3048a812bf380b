#include "designcommand.h"

#include <typeinfo>

DesignCommand::DesignCommand(DesignContext *context, const QString &text, int gesture)
    : QUndoCommand(text)
    , m_context(context)
    , m_gesture(gesture)
{
}

void DesignCommand::undo()
{
    undoEdit();
    m_context->changed(change());
}

void DesignCommand::redo()
{
    // The first redo comes as the made edit is pushed: there is nothing to do again.
    if (m_made)
        m_made = false;
    else
        redoEdit();
    m_context->changed(change());
}

int DesignCommand::id() const
{
    // One id for every step that may merge; mergeWith sorts out the kinds.
    return m_gesture != 0 ? 1 : -1;
}

bool DesignCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const DesignCommand *>(other);
    if (m_gesture == 0 || next->m_gesture != m_gesture || typeid(*next) != typeid(*this) || !sameTargets(*next))
        return false;
    takeEndOf(*next);
    // A gesture that came back to where it began leaves no step.
    setObsolete(changesNothing());
    return true;
}
