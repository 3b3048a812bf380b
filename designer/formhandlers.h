#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QMetaObject;
class QObject;

// The handlers a designed form's events name, checked against the class the form will run as,
// before it runs.
namespace formhandlers {

struct Missing
{
    QString component;
    QString event;
    QString handler;
};

// The events of the form and its components whose handler formClass does not have (none of
// that name, or none an event of that type can call), in the layout's order.
QList<Missing> missing(QObject *form, const QMetaObject *formClass);

// One line for each: "HeaderHighlight1.OnClick: NoSuchClick".
QStringList lines(const QList<Missing> &missing);

} // namespace formhandlers
