/*
 * Records where each given component sits on the form, then moves those components between the
 * form and the document's keeping: undoEdit detaches them into keeping, redoEdit restores them to
 * their recorded places and selects them.
 */
#include "addcomponentscommand.h"

#include "designer/designselection.h"
#include "designer/designviewstate.h"
#include "designer/formedits.h"

AddComponentsCommand::AddComponentsCommand(DesignContext *context, const QList<QObject *> &components, const QString &text)
    : DesignCommand(context, text)
{
    // Places are read now, so the components must already be on the form when the command is made.
    for (QObject *component : components)
        m_places.append(componentplaces::placeOf(component, context->form()));
}

AddComponentsCommand::~AddComponentsCommand()
{
    // Undone for good: nothing can bring them back any more.
    for (const componentplaces::Place &place : std::as_const(m_places)) {
        // Deletes only components still parented to keeping, which happens when the last step
        // taken was an undo.
        if (place.component && place.component->parent() == context()->keeping())
            delete place.component;
    }
}

void AddComponentsCommand::undoEdit()
{
    // Walks the places from last to first, the reverse of the order redoEdit restores them in.
    for (qsizetype i = m_places.size(); i-- > 0;) {
        QObject *component = m_places.at(i).component;
        context()->selection()->remove(component);
        context()->viewState()->forgetShown(component);
        if (component)
            formedits::detach(component, context()->keeping());
    }
}

void AddComponentsCommand::redoEdit()
{
    QList<QObject *> added;
    for (const componentplaces::Place &place : std::as_const(m_places)) {
        if (componentplaces::restore(place))
            added.append(place.component);
    }
    context()->selection()->set(added);
}
