#pragma once

#include <QList>
#include <QPointer>
#include <QUndoCommand>

class DesignDocument;

// Takes controls off the form, with everything on them, into the document's keeping. The
// references the rest of the form held to them (a board's First, a highlight's RadioPanel) are
// cleared, as the form would hold none to a component that is gone; undo puts the controls
// back in their places in the child order and gives the references back.
class RemoveComponentsCommand : public QUndoCommand
{
public:
    RemoveComponentsCommand(DesignDocument *document, const QList<QObject *> &components, const QString &text);
    ~RemoveComponentsCommand() override;

    void undo() override;
    void redo() override;

private:
    struct Place
    {
        QPointer<QObject> component;
        QPointer<QObject> parent;
        QPointer<QObject> before;
    };
    struct Reference
    {
        QPointer<QObject> owner;
        QByteArray property;
        QPointer<QObject> target;
    };

    DesignDocument *m_document;
    QList<Place> m_places;
    QList<Reference> m_references;
};
