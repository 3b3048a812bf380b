/*
 * Replays a batch of property writes. Redo restores the pictures' after contents, clears their
 * unreadable flags and writes each after value in order. Undo does the reverse with the before
 * contents and values. change() tells the context whether the edit touches the component tree or
 * only values.
 */
#include "propertychangecommand.h"

#include "designer/formedits.h"
#include "toolkit/picture.h"

PropertyChangeCommand::PropertyChangeCommand(DesignContext *context, const QString &text, QList<PropertyChange> changes,
                                             QList<PictureContents> pictures)
    : DesignCommand(context, text)
    , m_changes(std::move(changes))
    , m_pictures(std::move(pictures))
{
}

DesignContext::Change PropertyChangeCommand::change() const
{
    // What groups highlights, or shows a control, is what the component tree is made of.
    for (const PropertyChange &change : m_changes) {
        // One of these names anywhere in the batch makes the whole command structural; a batch
        // changing Left and Visible reports Structure.
        if (change.property == "Title" || change.property == "HighlightType" || change.property == "Visible"
            || change.property == "RadioPanel")
            return DesignContext::Change::Structure;
    }
    return DesignContext::Change::Values;
}

void PropertyChangeCommand::undoEdit()
{
    // The pictures first: what they change by themselves (the size they give) is put back after.
    for (const PictureContents &picture : std::as_const(m_pictures)) {
        if (picture.picture && picture.before)
            picture.picture->assign(*picture.before);
        if (picture.unreadableKept)
            *picture.unreadableKept = true;
    }
    // Reverse order means that when the batch wrote one property twice, its earliest before value
    // is the one left.
    for (qsizetype i = m_changes.size(); i-- > 0;) {
        const PropertyChange &change = m_changes.at(i);
        formedits::writeSilently(change.component, change.property, change.before);
    }
}

void PropertyChangeCommand::redoEdit()
{
    for (const PictureContents &picture : std::as_const(m_pictures)) {
        // A picture that no longer exists, or a side with no recorded contents, is skipped and
        // left as it is.
        if (picture.picture && picture.after)
            picture.picture->assign(*picture.after);
        if (picture.unreadableKept)
            *picture.unreadableKept = false;
    }
    // Properties come after the pictures here too, so a size a picture sets by itself is then
    // replaced by the recorded after value.
    for (const PropertyChange &change : std::as_const(m_changes))
        formedits::writeSilently(change.component, change.property, change.after);
}
