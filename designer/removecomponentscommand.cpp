#include "removecomponentscommand.h"

#include "designer/designdocument.h"
#include "designer/designselection.h"
#include "designer/formedits.h"
#include "toolkit/layout/editableproperties.h"
#include "toolkit/layoutmainwindow.h"

namespace {

bool isInside(const QObject *object, const QList<QObject *> &roots)
{
    for (const QObject *at = object; at; at = at->parent()) {
        if (roots.contains(at))
            return true;
    }
    return false;
}

} // namespace

RemoveComponentsCommand::RemoveComponentsCommand(DesignDocument *document, const QList<QObject *> &components,
                                                 const QString &text)
    : QUndoCommand(text)
    , m_document(document)
{
    QObject *form = document->form();
    for (QObject *component : components)
        m_places.append({component, formedits::layoutParent(component, form), formedits::nextSibling(component, form)});
    for (QObject *owner : formedits::layoutComponents(form)) {
        if (isInside(owner, components))
            continue;
        for (const tk::EditableProperty &editable : tk::editableProperties(owner)) {
            if (editable.kind != tk::LayoutValueKind::Reference)
                continue;
            QObject *target = editable.property.read(owner).value<QObject *>();
            if (target && isInside(target, components))
                m_references.append({owner, editable.property.name(), target});
        }
    }
}

RemoveComponentsCommand::~RemoveComponentsCommand()
{
    for (const Place &place : std::as_const(m_places)) {
        if (place.component && place.component->parent() == m_document->keeping())
            delete place.component;
    }
}

void RemoveComponentsCommand::redo()
{
    for (const Reference &reference : std::as_const(m_references)) {
        const int index = reference.owner ? reference.owner->metaObject()->indexOfProperty(reference.property) : -1;
        if (index >= 0)
            formedits::writeSilently(reference.owner, reference.property,
                                     QVariant(reference.owner->metaObject()->property(index).metaType(), nullptr));
    }
    for (const Place &place : std::as_const(m_places)) {
        m_document->selection()->remove(place.component);
        m_document->forgetShownForEditing(place.component);
        if (place.component)
            formedits::detach(place.component, m_document->keeping());
    }
    m_document->notifyEdited(true);
}

void RemoveComponentsCommand::undo()
{
    QList<QObject *> restored;
    for (qsizetype i = m_places.size(); i-- > 0;) {
        const Place &place = m_places.at(i);
        if (!place.component || !place.parent)
            continue;
        formedits::attach(place.component, place.parent, place.before);
        restored.prepend(place.component);
    }
    for (const Reference &reference : std::as_const(m_references)) {
        const int index = reference.owner ? reference.owner->metaObject()->indexOfProperty(reference.property) : -1;
        if (index < 0 || !reference.target)
            continue;
        QObject *target = reference.target;
        formedits::writeSilently(reference.owner, reference.property,
                                 QVariant(reference.owner->metaObject()->property(index).metaType(), &target));
    }
    m_document->notifyEdited(true);
    m_document->selection()->set(restored);
}
