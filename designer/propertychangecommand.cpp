#include "propertychangecommand.h"

#include "designer/designdocument.h"
#include "designer/formedits.h"
#include "toolkit/picture.h"

PropertyChangeCommand::PropertyChangeCommand(DesignDocument *document, const QString &text, QList<PropertyChange> changes,
                                             PictureContents picture)
    : QUndoCommand(text)
    , m_document(document)
    , m_changes(std::move(changes))
    , m_picture(std::move(picture))
{
}

void PropertyChangeCommand::undo()
{
    // The picture first: what it changes by itself (the size it gives) is put back after it.
    if (m_picture.picture && m_picture.before)
        m_picture.picture->assign(*m_picture.before);
    for (qsizetype i = m_changes.size(); i-- > 0;) {
        const PropertyChange &change = m_changes.at(i);
        formedits::writeSilently(change.component, change.property, change.before);
    }
    m_document->notifyEdited();
}

void PropertyChangeCommand::redo()
{
    if (m_made) {
        m_made = false;
        return;
    }
    if (m_picture.picture && m_picture.after)
        m_picture.picture->assign(*m_picture.after);
    for (const PropertyChange &change : std::as_const(m_changes))
        formedits::writeSilently(change.component, change.property, change.after);
    m_document->notifyEdited();
}
