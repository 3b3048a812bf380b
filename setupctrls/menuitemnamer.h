#pragma once

#include <QObject>
#include <QString>

// Names the menu items the highlights add to one form: a stem followed by the smallest number
// from 1 that no component of the form carries, names compared without regard to case.
//
// Each name is asked of the form as it is at that moment, with one walk over its components
// that looks only at the names beginning with the stem: nothing is kept between the questions,
// so a component added anywhere, renamed, moved out or destroyed counts at once, and a board of
// many highlights pays neither time nor memory for following all of them. Lives with the form,
// as an unnamed child of it.
class MenuItemNamer : public QObject
{
    Q_OBJECT
public:
    // The namer of the owner's items, made the first time it is asked for.
    static MenuItemNamer *of(QObject *owner);

    QString next(const QString &stem);

private:
    explicit MenuItemNamer(QObject *owner);
};
