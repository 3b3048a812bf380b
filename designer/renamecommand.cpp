#include "renamecommand.h"

#include "designer/designdocument.h"

RenameCommand::RenameCommand(DesignDocument *document, QObject *component, const QString &name)
    : QUndoCommand(QStringLiteral("Rename %1 to %2").arg(component->objectName(), name))
    , m_document(document)
    , m_component(component)
    , m_before(component->objectName())
    , m_after(name)
{
}

void RenameCommand::undo()
{
    if (m_component)
        m_component->setObjectName(m_before);
    m_document->notifyEdited(true);
}

void RenameCommand::redo()
{
    if (m_component)
        m_component->setObjectName(m_after);
    m_document->notifyEdited(true);
}
