#pragma once

#include "designer/designcommand.h"
#include "designer/propertysnapshot.h"

#include <QPointer>

#include <memory>

namespace tk {
class Picture;
}

// One edit made through components' setters: every property they changed, on those components
// and on others, and the contents of the pictures it replaced. Undo and redo put the values back
// silently (formedits::writeSilently), so the setters' questions are not asked a second time.
class PropertyChangeCommand : public DesignCommand
{
public:
    struct PictureContents
    {
        QPointer<tk::Picture> picture;
        std::shared_ptr<tk::Picture> before;
        std::shared_ptr<tk::Picture> after;
        // Set while the document writes back the reference the layout had for this picture
        // but could not read; null where it had none. The step clears it and undo sets it
        // again, so that undo gives that reference back with the rest.
        std::shared_ptr<bool> unreadableKept;
    };

    PropertyChangeCommand(DesignContext *context, const QString &text, QList<PropertyChange> changes,
                          QList<PictureContents> pictures = {});

    const QList<PropertyChange> &changes() const { return m_changes; }

protected:
    void undoEdit() override;
    void redoEdit() override;
    DesignContext::Change change() const override;

private:
    QList<PropertyChange> m_changes;
    QList<PictureContents> m_pictures;
};
