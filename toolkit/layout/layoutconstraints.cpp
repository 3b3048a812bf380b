/*
 * Converts SizeConstraints to and from JSON by walking the gadget's own declared properties, so
 * the field list lives only in SizeConstraints. Zero means no limit: it is left out when writing,
 * and it is the default when a key is missing on reading. Each rejected input raises LayoutError
 * with a message that names the offending key.
 */
#include "layoutconstraints.h"

#include "toolkit/layout/layoutvalues.h"
#include "toolkit/toolkiterror.h"

#include <QJsonObject>
#include <QMetaProperty>
#include <QStringList>

namespace tk {

namespace {

[[noreturn]] void fail(const QString &reason)
{
    throw LayoutError(reason);
}

const QMetaObject &fields()
{
    return SizeConstraints::staticMetaObject;
}

QString fieldNames()
{
    QStringList names;
    for (int i = fields().propertyOffset(); i < fields().propertyCount(); ++i)
        names.append(QString::fromLatin1(fields().property(i).name()));
    return names.join(QStringLiteral(", "));
}

void checkLimits(int minimum, int maximum, const char *minimumName, const char *maximumName)
{
    // A maximum of 0 is unlimited and passes; otherwise MinWidth 50 with MaxWidth 40 fails as
    // "MaxWidth 40 is below MinWidth 50".
    if (maximum != 0 && maximum < minimum)
        fail(QStringLiteral("%1 %2 is below %3 %4").arg(QLatin1String(maximumName)).arg(maximum).arg(QLatin1String(minimumName)).arg(minimum));
}

} // namespace

QJsonValue sizeConstraintsToJson(const SizeConstraints &constraints)
{
    QJsonObject json;
    for (int i = fields().propertyOffset(); i < fields().propertyCount(); ++i) {
        const QMetaProperty field = fields().property(i);
        const int value = field.readOnGadget(&constraints).toInt();
        if (value != 0)
            json.insert(QString::fromLatin1(field.name()), value);
    }
    return json;
}

SizeConstraints sizeConstraintsFromJson(const QJsonValue &json)
{
    if (!json.isObject())
        fail(QStringLiteral("expected an object of size limits, not %1").arg(jsonTypeName(json)));
    const QJsonObject object = json.toObject();
    SizeConstraints constraints;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const int index = fields().indexOfProperty(it.key().toUtf8().constData());
        // indexOfProperty gives -1 for an unknown name, which is below any offset, so one
        // comparison rejects both unknown names and inherited properties.
        if (index < fields().propertyOffset())
            fail(QStringLiteral("unknown size limit \"%1\" (there are %2)").arg(it.key(), fieldNames()));
        const QMetaProperty field = fields().property(index);
        QVariant value;
        try {
            value = plainValueFromJson(field, it.value());
        } catch (const LayoutError &error) {
            // Prefixes the key, so the message says which field held the bad value.
            fail(QStringLiteral("%1: %2").arg(it.key(), error.message()));
        }
        if (value.toInt() < 0)
            fail(QStringLiteral("%1: %2 is negative; 0 means no limit").arg(it.key()).arg(value.toInt()));
        field.writeOnGadget(&constraints, value);
    }
    // Checked only after all keys are read, because JSON member order may put a maximum before its
    // minimum.
    checkLimits(constraints.minWidth, constraints.maxWidth, "MinWidth", "MaxWidth");
    checkLimits(constraints.minHeight, constraints.maxHeight, "MinHeight", "MaxHeight");
    return constraints;
}

} // namespace tk
