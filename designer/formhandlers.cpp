/*
 * Walks every layout component of the form, reads each published event property, collects those
 * whose named handler formClass cannot supply, and turns each finding into one line.
 */
#include "formhandlers.h"

#include "designer/formedits.h"
#include "toolkit/eventtypes.h"
#include "toolkit/layout/layoutvalues.h"
#include "toolkit/namedevents.h"

#include <QMetaProperty>
#include <QObject>

namespace formhandlers {

QList<Missing> missing(QObject *form, const QMetaObject *formClass)
{
    QList<Missing> found;
    if (!form || !formClass)
        return found;
    for (QObject *component : formedits::layoutComponents(form)) {
        for (const QMetaProperty &property : tk::publishedProperties(component->metaObject())) {
            // Only event properties name handlers; all others are skipped.
            if (tk::layoutValueKind(property) != tk::LayoutValueKind::Event)
                continue;
            const tk::EventTypes::Kind *kind = tk::EventTypes::find(property.metaType());
            // With no known event type the handler stays empty and the property is skipped, so
            // kind is never null on the next line.
            const QByteArray handler = kind ? kind->handlerName(property.read(component)) : QByteArray();
            if (!handler.isEmpty() && !kind->fitsClass(formClass, handler))
                found.append({component->objectName(), QString::fromLatin1(property.name()), QString::fromUtf8(handler)});
        }
    }
    return found;
}

QStringList lines(const QList<Missing> &missing)
{
    QStringList result;
    for (const Missing &one : missing)
        result << tk::unboundEventLine(one.component, one.event, one.handler);
    return result;
}

} // namespace formhandlers
