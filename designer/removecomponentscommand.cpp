/*
 * Takes components off the form into the document's keeping and puts them back on undo. remove
 * records each component's place and the references into the set before detaching them, and the
 * command replays that record on redo and reverses it on undo. Components still parented to the
 * keeping when the command is destroyed are deleted with it.
 */
#include "removecomponentscommand.h"

#include "designer/designselection.h"
#include "designer/designviewstate.h"
#include "designer/formedits.h"

RemoveComponentsCommand::Removal RemoveComponentsCommand::remove(DesignContext *context, const QList<QObject *> &components)
{
    Removal removal;
    // Places are recorded in the order given, before anything is detached, while each component
    // still sits where it belongs.
    for (QObject *component : components)
        removal.places.append(componentplaces::placeOf(component, context->form()));
    removal.references = componentplaces::referencesInto(components, context->form());
    takeOff(context, removal);
    return removal;
}

RemoveComponentsCommand::RemoveComponentsCommand(DesignContext *context, Removal removal, const QString &text)
    : DesignCommand(context, text)
    , m_removal(std::move(removal))
{
}

RemoveComponentsCommand::~RemoveComponentsCommand()
{
    for (const componentplaces::Place &place : std::as_const(m_removal.places)) {
        // Only a component still held by the keeping belongs to the command; one put back on the
        // form is left to the form.
        if (place.component && place.component->parent() == context()->keeping())
            delete place.component;
    }
}

void RemoveComponentsCommand::takeOff(DesignContext *context, const Removal &removal)
{
    componentplaces::setReferences(removal.references, false);
    for (const componentplaces::Place &place : removal.places) {
        context->selection()->remove(place.component);
        context->viewState()->forgetShown(place.component);
        if (place.component)
            formedits::detach(place.component, context->keeping());
    }
}

void RemoveComponentsCommand::redoEdit()
{
    takeOff(context(), m_removal);
}

void RemoveComponentsCommand::undoEdit()
{
    QList<QObject *> restored;
    // Walked in reverse, so the last taken off is the first put back. Prepending keeps restored in
    // recorded order, and it holds only the places restore reports as put back.
    for (qsizetype i = m_removal.places.size(); i-- > 0;) {
        if (componentplaces::restore(m_removal.places.at(i)))
            restored.prepend(m_removal.places.at(i).component);
    }
    componentplaces::setReferences(m_removal.references, true);
    context()->selection()->set(restored);
}
