/*
 * Marks user-visible layout texts through class info and translates them with
 * QCoreApplication::translate, using the form's class name in UTF-8 as the context.
 */
#include "translatedtexts.h"

#include <QCoreApplication>

namespace tk {

bool isTranslatedText(const QMetaObject *meta, const QMetaProperty &property)
{
    const QByteArray key = QByteArrayLiteral("translate:") + property.name();
    const int index = meta->indexOfClassInfo(key.constData());
    // Only the exact text "true" marks a property; indexOfClassInfo also finds marks declared by
    // base classes.
    return index >= 0 && qstrcmp(meta->classInfo(index).value(), "true") == 0;
}

QByteArray layoutTextContext(const QString &formClass)
{
    return formClass.toUtf8();
}

QString translatedLayoutText(const QString &formClass, const QString &text)
{
    if (text.isEmpty())
        return text;
    return QCoreApplication::translate(layoutTextContext(formClass).constData(), text.toUtf8().constData());
}

} // namespace tk
