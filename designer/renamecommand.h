#pragma once

#include <QPointer>
#include <QUndoCommand>

class DesignDocument;

// A component's new name. The name is checked before the command is made.
class RenameCommand : public QUndoCommand
{
public:
    RenameCommand(DesignDocument *document, QObject *component, const QString &name);

    void undo() override;
    void redo() override;

private:
    DesignDocument *m_document;
    QPointer<QObject> m_component;
    QString m_before;
    QString m_after;
};
