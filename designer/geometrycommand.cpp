/*
 * Holds each control's bounds before and after a move or resize; redo sets every control to its
 * after rect, and undo sets it back to its before rect. sameTargets and takeEndOf let the later
 * steps of a gesture fold into one command.
 */
#include "geometrycommand.h"

#include "designer/formedits.h"

GeometryCommand::GeometryCommand(DesignContext *context, QList<BoundsChange> changes, int gesture, const QString &text)
    : DesignCommand(context, text, gesture)
    , m_changes(std::move(changes))
{
}

bool GeometryCommand::sameTargets(const DesignCommand &other) const
{
    const auto &next = static_cast<const GeometryCommand &>(other);
    // Targets match only pair by pair, so the same controls listed in another order count as
    // different.
    if (next.m_changes.size() != m_changes.size())
        return false;
    for (qsizetype i = 0; i < m_changes.size(); ++i) {
        if (m_changes.at(i).control != next.m_changes.at(i).control)
            return false;
    }
    return true;
}

void GeometryCommand::takeEndOf(const DesignCommand &other)
{
    const auto &next = static_cast<const GeometryCommand &>(other);
    // Reads other's list at this list's positions, which sameTargets has matched. Each before
    // stays and only after is taken, so a drag from A through B to C undoes straight back to A.
    for (qsizetype i = 0; i < m_changes.size(); ++i)
        m_changes[i].after = next.m_changes.at(i).after;
}

bool GeometryCommand::changesNothing() const
{
    for (const BoundsChange &change : m_changes) {
        if (change.after != change.before)
            return false;
    }
    return true;
}

void GeometryCommand::undoEdit()
{
    for (qsizetype i = m_changes.size(); i-- > 0;)
        formedits::setBounds(m_changes.at(i).control, m_changes.at(i).before);
}

void GeometryCommand::redoEdit()
{
    for (const BoundsChange &change : std::as_const(m_changes))
        formedits::setBounds(change.control, change.after);
}
