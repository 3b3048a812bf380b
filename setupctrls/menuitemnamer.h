#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

// Names the menu items the highlights add to one form: a stem followed by the smallest number
// from 1 that no component of the form carries. Each stem's count goes on from the number it
// was last given, so a form that gets many items tries each number once, not every number from
// 1 again for each item; and the form's names are gathered once for all the items added while
// one event is handled (a board's first paint adds them all), not once per item. Lives with
// the form, as an unnamed child of it.
class MenuItemNamer : public QObject
{
    Q_OBJECT
public:
    // The namer of the owner's items, made the first time it is asked for.
    static MenuItemNamer *of(QObject *owner);

    QString next(const QString &stem);

private:
    explicit MenuItemNamer(QObject *owner);
    bool taken(const QString &name);

    // Lower-case stem to the first number not yet known to be taken.
    QHash<QString, int> m_next;
    // The form's component names in lower case, as gathered for the event being handled.
    QSet<QString> m_names;
    bool m_namesGathered = false;
};
