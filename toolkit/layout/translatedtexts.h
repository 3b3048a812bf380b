#pragma once

#include <QByteArray>
#include <QMetaProperty>
#include <QString>

namespace tk {

// The texts of a stored layout that the user sees (captions, titles, an info panel's lines...)
// are shown in the language the program runs in. The layout reader translates them as it reads
// a layout at run time, in a context named after the form's class, as Qt Designer's forms are;
// a designer editing the layout keeps them as written. A class marks such a property with
// Q_CLASSINFO("translate:<name>", "true"). tools/listlayouttexts lists a layout's texts for lupdate.

// Whether the class, or one it derives from, marks the property as a text the user sees.
bool isTranslatedText(const QMetaObject *meta, const QMetaProperty &property);

// The translation context of the texts of a layout whose top-level component has that class.
QByteArray layoutTextContext(const QString &formClass);

// The text as a layout read into a form of that class shows it.
QString translatedLayoutText(const QString &formClass, const QString &text);

} // namespace tk
