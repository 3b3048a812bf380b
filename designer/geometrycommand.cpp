#include "geometrycommand.h"

#include "designer/designdocument.h"
#include "designer/formedits.h"

GeometryCommand::GeometryCommand(DesignDocument *document, QList<BoundsChange> changes, int gesture, const QString &text)
    : QUndoCommand(text)
    , m_document(document)
    , m_changes(std::move(changes))
    , m_gesture(gesture)
{
}

bool GeometryCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const GeometryCommand *>(other);
    if (m_gesture == 0 || next->m_gesture != m_gesture || next->m_changes.size() != m_changes.size())
        return false;
    for (qsizetype i = 0; i < m_changes.size(); ++i) {
        if (m_changes.at(i).control != next->m_changes.at(i).control)
            return false;
    }
    bool moved = false;
    for (qsizetype i = 0; i < m_changes.size(); ++i) {
        m_changes[i].after = next->m_changes.at(i).after;
        moved = moved || m_changes.at(i).after != m_changes.at(i).before;
    }
    // A gesture that came back to where it began leaves no step.
    setObsolete(!moved);
    return true;
}

void GeometryCommand::undo()
{
    for (qsizetype i = m_changes.size(); i-- > 0;)
        formedits::setBounds(m_changes.at(i).control, m_changes.at(i).before);
    m_document->notifyEdited();
}

void GeometryCommand::redo()
{
    if (m_made) {
        m_made = false;
        return;
    }
    for (const BoundsChange &change : std::as_const(m_changes))
        formedits::setBounds(change.control, change.after);
    m_document->notifyEdited();
}
