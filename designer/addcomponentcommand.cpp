#include "addcomponentcommand.h"

#include "designer/designdocument.h"
#include "designer/designselection.h"
#include "designer/formedits.h"
#include "toolkit/layoutmainwindow.h"

AddComponentCommand::AddComponentCommand(DesignDocument *document, QObject *component, QObject *parent, const QString &text)
    : QUndoCommand(text)
    , m_document(document)
    , m_component(component)
    , m_parent(parent)
{
    // Kept by the document until the first redo puts it on the form.
    formedits::detach(component, document->keeping());
}

AddComponentCommand::~AddComponentCommand()
{
    // Undone for good: nothing can bring it back any more.
    if (m_component && m_component->parent() == m_document->keeping())
        delete m_component;
}

void AddComponentCommand::undo()
{
    m_document->selection()->remove(m_component);
    formedits::detach(m_component, m_document->keeping());
    m_document->notifyEdited(true);
}

void AddComponentCommand::redo()
{
    if (!m_component || !m_parent)
        return;
    formedits::attach(m_component, m_parent);
    m_document->notifyEdited(true);
    m_document->selection()->set({m_component.data()});
}
