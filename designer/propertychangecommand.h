#pragma once

#include "designer/propertysnapshot.h"

#include <QPointer>
#include <QUndoCommand>

#include <memory>

class DesignDocument;
namespace tk {
class Picture;
}

// One edit made through a component's setter: every property it changed, on that component
// and on others, and the contents of a picture it replaced. The edit is made before the
// command is pushed; undo and redo then put the values back silently (formedits::writeSilently),
// so the setter's questions are not asked a second time.
class PropertyChangeCommand : public QUndoCommand
{
public:
    struct PictureContents
    {
        QPointer<tk::Picture> picture;
        std::shared_ptr<tk::Picture> before;
        std::shared_ptr<tk::Picture> after;
    };

    PropertyChangeCommand(DesignDocument *document, const QString &text, QList<PropertyChange> changes,
                          PictureContents picture = {});

    const QList<PropertyChange> &changes() const { return m_changes; }

    void undo() override;
    void redo() override;

private:
    DesignDocument *m_document;
    QList<PropertyChange> m_changes;
    PictureContents m_picture;
    bool m_made = true;
};
