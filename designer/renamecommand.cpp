/*
 * Records a rename already made. The new name is read from the component at construction, so the
 * rename must come first. Undo and redo skip a deleted component.
 */
#include "renamecommand.h"

#include <QObject>

RenameCommand::RenameCommand(DesignContext *context, QObject *component, const QString &before)
    : DesignCommand(context, DesignCommand::tr("Rename %1 to %2").arg(before, component->objectName()))
    , m_component(component)
    , m_before(before)
    , m_after(component->objectName())
{
}

void RenameCommand::undoEdit()
{
    if (m_component)
        m_component->setObjectName(m_before);
}

void RenameCommand::redoEdit()
{
    if (m_component)
        m_component->setObjectName(m_after);
}
