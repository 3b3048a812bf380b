#pragma once

#include <QPointer>
#include <QUndoCommand>

class DesignDocument;

// Puts a new component on the form under parent; undo takes it off again into the document's
// keeping, so that redo brings back the same component.
class AddComponentCommand : public QUndoCommand
{
public:
    AddComponentCommand(DesignDocument *document, QObject *component, QObject *parent, const QString &text);
    ~AddComponentCommand() override;

    QObject *component() const { return m_component; }

    void undo() override;
    void redo() override;

private:
    DesignDocument *m_document;
    QPointer<QObject> m_component;
    QPointer<QObject> m_parent;
};
