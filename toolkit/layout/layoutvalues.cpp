/*
 * Converts the values of published Qt properties between their C++ form and the JSON a layout
 * stores, and decides which properties a layout stores at all. layoutValueKind sorts a property by
 * its meta-type into a LayoutValueKind, and plainValueFromJson and plainValueToJson switch on that
 * kind, handing each case to a helper that checks the JSON's shape and range. Every failure raises
 * LayoutError through fail, with the offending value rendered by describe. publishedProperties
 * keeps one list per meta-object in a mutex-guarded cache. declaredDefaultJson reads a
 * "default:<name>" class info and passes it through the property's type both ways, so it compares
 * equal to what the writer produces.
 */
#include "layoutvalues.h"

#include "toolkit/eventtypes.h"
#include "toolkit/layout/layoutconstraints.h"
#include "toolkit/picture.h"
#include "toolkit/toolkiterror.h"

#include <QColor>
#include <QHash>
#include <QJsonArray>
#include <QLocale>
#include <QMetaEnum>
#include <QMutex>
#include <QStringList>

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace tk {

namespace {

// Signedness and width in bits of a built-in integer property type, used both for range checks and
// for choosing the JSON form.
struct IntegerType
{
    bool isSigned;
    int bits;
};

// Returns nullopt for every non-integer type, which is how layoutValueKind picks out integers.
// Widths come from sizeof, so long is 32 or 64 bits as the platform has it, and plain char takes
// the platform's signedness.
std::optional<IntegerType> integerType(int typeId)
{
    switch (typeId) {
    case QMetaType::Char: return IntegerType{std::is_signed_v<char>, 8};
    case QMetaType::SChar: return IntegerType{true, 8};
    case QMetaType::UChar: return IntegerType{false, 8};
    case QMetaType::Short: return IntegerType{true, 8 * int(sizeof(short))};
    case QMetaType::UShort: return IntegerType{false, 8 * int(sizeof(ushort))};
    case QMetaType::Int: return IntegerType{true, 8 * int(sizeof(int))};
    case QMetaType::UInt: return IntegerType{false, 8 * int(sizeof(uint))};
    case QMetaType::Long: return IntegerType{true, 8 * int(sizeof(long))};
    case QMetaType::ULong: return IntegerType{false, 8 * int(sizeof(ulong))};
    case QMetaType::LongLong: return IntegerType{true, 64};
    case QMetaType::ULongLong: return IntegerType{false, 64};
    default: return std::nullopt;
    }
}

// Every failure in this file leaves through here, so each one raises LayoutError carrying just the
// reason text.
[[noreturn]] void fail(const QString &reason)
{
    throw LayoutError(reason);
}

// Renders a value for error messages: strings are quoted, numbers use the shortest round-trip form
// (0.1 stays "0.1"), and anything else goes through jsonTypeName.
QString describe(const QJsonValue &json)
{
    if (json.isString())
        return QStringLiteral("\"%1\"").arg(json.toString());
    if (json.isDouble())
        return QString::number(json.toDouble(), 'g', QLocale::FloatingPointShortest);
    return jsonTypeName(json);
}

// The variant is taken by value so that convert changes only this copy; when Qt has no conversion,
// the message names the property's C++ type.
QVariant converted(QVariant value, const QMetaProperty &property)
{
    if (!value.convert(property.metaType()))
        fail(QStringLiteral("the value does not convert to %1").arg(QString::fromLatin1(property.typeName())));
    return value;
}

QVariant integerFromJson(const QMetaProperty &property, const QJsonValue &json, IntegerType type)
{
    if (!json.isDouble())
        fail(QStringLiteral("expected a whole number, not %1").arg(describe(json)));
    // An integer that fits qint64 comes back the same whatever fallback toInteger is given.
    const qint64 exact = json.toInteger(0);
    // For 3.5, toInteger returns the fallbacks 0 and then 1, which differ, so isExact is false;
    // for 42, both calls return 42.
    const bool isExact = json.toInteger(1) == exact;
    const double approximate = json.toDouble();
    // A value that is not exact passes this point only if it is a finite whole double beyond
    // qint64, such as 1e19; 3.5 or infinity fail here.
    if (!isExact && (!std::isfinite(approximate) || std::floor(approximate) != approximate))
        fail(QStringLiteral("expected a whole number, not %1").arg(describe(json)));

    // The range is written out only for the message: a layout holds thousands of numbers.
    const auto outOfRange = [&] {
        // For an 8-bit signed type, ldexp(1, 7) is 128, giving "-128 to 127"; a 16-bit unsigned
        // type gives "0 to 65535".
        const QString range = type.isSigned
            ? QStringLiteral("%1 to %2").arg(-std::ldexp(1.0, type.bits - 1), 0, 'f', 0).arg(std::ldexp(1.0, type.bits - 1) - 1, 0, 'f', 0)
            : QStringLiteral("0 to %1").arg(std::ldexp(1.0, type.bits) - 1, 0, 'f', 0);
        fail(QStringLiteral("%1 is out of range (%2)").arg(describe(json), range));
    };

    if (isExact) {
        if (type.isSigned) {
            if (type.bits < 64) {
                // For a 16-bit short the limit is 32768, so -32768 through 32767 pass. A signed
                // 64-bit type skips the check because any exact qint64 fits.
                const qint64 limit = qint64(1) << (type.bits - 1);
                if (exact < -limit || exact >= limit)
                    outOfRange();
            }
            return converted(QVariant(qlonglong(exact)), property);
        }
        // Negative numbers always fail for unsigned types; a 32-bit one also needs exact below
        // 4294967296.
        if (exact < 0 || (type.bits < 64 && exact >= (qint64(1) << type.bits)))
            outOfRange();
        return converted(QVariant(qulonglong(exact)), property);
    }
    // Only an unsigned 64-bit property can hold a whole number beyond qint64.
    if (type.isSigned || type.bits < 64 || approximate < 0 || approximate >= std::ldexp(1.0, 64))
        outOfRange();
    // The upper bound excludes 2^64 itself, so the cast to qulonglong stays in range; 1e19 passes
    // and becomes 10000000000000000000.
    return converted(QVariant(qulonglong(approximate)), property);
}

// Unsigned values up to qint64's maximum stay exact integers. Larger ones, which only a 64-bit
// unsigned type can hold, are written as doubles, which keep only 53 bits of precision.
QJsonValue integerToJson(const QVariant &value, IntegerType type)
{
    if (type.isSigned)
        return QJsonValue(qint64(value.toLongLong()));
    const qulonglong unsignedValue = value.toULongLong();
    if (unsignedValue <= qulonglong(std::numeric_limits<qint64>::max()))
        return QJsonValue(qint64(unsignedValue));
    return QJsonValue(double(unsignedValue));
}

// Enum and flag values are read and written through their own storage, whatever its size, so
// no conversion between the enum type and int has to be registered.
qint64 enumValue(const QVariant &value)
{
    const QMetaType type = value.metaType();
    // Built-in types convert directly. Enum types registered as meta-types of their own are read
    // from their raw bytes below.
    if (type.id() < QMetaType::User)
        return value.toLongLong();
    // The unsigned flag chooses zero- or sign-extension, so a 1-byte unsigned enum holding 0xFF
    // reads as 255 rather than -1.
    const bool isUnsigned = type.flags() & QMetaType::IsUnsignedEnumeration;
    const void *data = value.constData();
    switch (type.sizeOf()) {
    case 1: { qint8 v; std::memcpy(&v, data, 1); return isUnsigned ? qint64(quint8(v)) : qint64(v); }
    case 2: { qint16 v; std::memcpy(&v, data, 2); return isUnsigned ? qint64(quint16(v)) : qint64(v); }
    case 4: { qint32 v; std::memcpy(&v, data, 4); return isUnsigned ? qint64(quint32(v)) : qint64(v); }
    case 8: { qint64 v; std::memcpy(&v, data, 8); return v; }
    default: fail(QStringLiteral("enum type %1 has an unexpected size").arg(QString::fromLatin1(type.name())));
    }
}

// Makes a default value of the property's own type and overwrites its storage with as many low
// bytes of number as that type has.
QVariant enumVariant(const QMetaProperty &property, qint64 number)
{
    const QMetaType type = property.metaType();
    QVariant value(type);
    void *data = value.data();
    switch (type.sizeOf()) {
    case 1: { const qint8 v = qint8(number); std::memcpy(data, &v, 1); break; }
    case 2: { const qint16 v = qint16(number); std::memcpy(data, &v, 2); break; }
    case 4: { const qint32 v = qint32(number); std::memcpy(data, &v, 4); break; }
    case 8: std::memcpy(data, &number, 8); break;
    default: fail(QStringLiteral("enum type %1 has an unexpected size").arg(QString::fromLatin1(type.name())));
    }
    return value;
}

int enumKeyValue(const QMetaEnum &enumerator, const QJsonValue &key)
{
    bool ok = false;
    // keyToValue takes the key as UTF-8 bytes. Callers have already checked that key is a string.
    const int value = enumerator.keyToValue(key.toString().toUtf8().constData(), &ok);
    if (!ok)
        fail(QStringLiteral("unknown value \"%1\" for %2").arg(key.toString(), QString::fromLatin1(enumerator.name())));
    return value;
}

QVariant enumFromJson(const QMetaProperty &property, const QJsonValue &json)
{
    const QMetaEnum enumerator = property.enumerator();
    if (!json.isString())
        fail(QStringLiteral("expected the name of a %1 value, not %2").arg(QString::fromLatin1(enumerator.name()), describe(json)));
    return enumVariant(property, enumKeyValue(enumerator, json));
}

// The named bits are OR-ed together, so an empty array gives 0 and a repeated name changes
// nothing.
QVariant flagsFromJson(const QMetaProperty &property, const QJsonValue &json)
{
    const QMetaEnum enumerator = property.enumerator();
    const QString expected = QStringLiteral("expected an array of %1 names").arg(QString::fromLatin1(enumerator.name()));
    if (!json.isArray())
        fail(QStringLiteral("%1, not %2").arg(expected, describe(json)));
    qint64 value = 0;
    for (const QJsonValue &key : json.toArray()) {
        if (!key.isString())
            fail(QStringLiteral("%1, not an array holding %2").arg(expected, describe(key)));
        value |= enumKeyValue(enumerator, key);
    }
    return enumVariant(property, value);
}

QJsonValue enumToJson(const QMetaProperty &property, const QVariant &value)
{
    const QMetaEnum enumerator = property.enumerator();
    const qint64 number = enumValue(value);
    // valueToKey returns null for a number that no key has, which becomes an error instead of an
    // unnamed value in the layout.
    const char *key = enumerator.valueToKey(int(number));
    if (!key)
        fail(QStringLiteral("the value %1 has no name in %2").arg(number).arg(QString::fromLatin1(enumerator.name())));
    return QString::fromLatin1(key);
}

QJsonValue flagsToJson(const QMetaProperty &property, const QVariant &value)
{
    const QMetaEnum enumerator = property.enumerator();
    const int number = int(enumValue(value));
    QJsonArray keys;
    // Zero is written as an empty array without asking valueToKeys, which matches flagsFromJson
    // reading [] back as 0.
    if (number == 0)
        return keys;
    const QByteArray names = enumerator.valueToKeys(number);
    // valueToKeys names only bits that have keys. With keys A=1 and B=2, the value 5 yields "A",
    // which reads back as 1, not 5, so the value fails.
    if (enumerator.keysToValue(names.constData()) != number)
        fail(QStringLiteral("the value %1 holds bits without a name in %2").arg(number).arg(QString::fromLatin1(enumerator.name())));
    // valueToKeys joins the names with '|'.
    for (const QByteArray &name : names.split('|'))
        keys.append(QString::fromLatin1(name));
    return keys;
}

// "#rrggbb" or "#aarrggbb".
bool isHexColour(const QString &text)
{
    // Only these two hex forms pass. Other texts that QColor::fromString accepts, such as colour
    // names or "#rgb", are rejected here.
    if ((text.size() != 7 && text.size() != 9) || text.at(0) != QLatin1Char('#'))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

QVariant colorFromJson(const QJsonValue &json)
{
    // An invalid colour (no colour at all) is stored as null.
    if (json.isNull())
        return QVariant::fromValue(QColor());
    if (!json.isString() || !isHexColour(json.toString()))
        fail(QStringLiteral("expected a colour as \"#rrggbb\", not %1").arg(describe(json)));
    return QVariant::fromValue(QColor::fromString(json.toString()));
}

QJsonValue colorToJson(const QVariant &value)
{
    const QColor color = value.value<QColor>();
    if (!color.isValid())
        return QJsonValue::Null;
    // Opaque colours are written as "#rrggbb" and translucent ones as "#aarrggbb", so
    // colorFromJson accepts both forms back.
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QVariant stringListFromJson(const QJsonValue &json)
{
    const QString expected = QStringLiteral("expected an array of strings");
    if (!json.isArray())
        fail(QStringLiteral("%1, not %2").arg(expected, describe(json)));
    QStringList list;
    // Each element must itself be a string; the first one that is not fails the whole list.
    for (const QJsonValue &item : json.toArray()) {
        if (!item.isString())
            fail(QStringLiteral("%1, not an array holding %2").arg(expected, describe(item)));
        list.append(item.toString());
    }
    return list;
}

// Turns class-info text into the JSON shape the property's kind expects, so that
// plainValueFromJson can then check it like a value from a layout.
QJsonValue defaultTextAsJson(LayoutValueKind kind, const QString &text)
{
    switch (kind) {
    case LayoutValueKind::Bool:
        // Only the exact lowercase words are accepted.
        if (text == QLatin1String("true") || text == QLatin1String("false"))
            return text == QLatin1String("true");
        fail(QStringLiteral("expected true or false"));
    case LayoutValueKind::Integer:
    case LayoutValueKind::Real: {
        bool ok = false;
        // Whole numbers are tried first, so "8" becomes the integer 8. "8.0" falls through to a
        // double, which integerFromJson still accepts as exact.
        const qlonglong whole = text.toLongLong(&ok);
        if (ok)
            return QJsonValue(qint64(whole));
        const double number = text.toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("expected a number"));
        return number;
    }
    case LayoutValueKind::String:
    // These are passed through as text; colorFromJson and enumFromJson then check them.
    case LayoutValueKind::Color:
    case LayoutValueKind::Enum:
        return text;
    case LayoutValueKind::StringList:
        // Entries are separated by newlines. Empty text gives an empty list rather than one empty
        // string.
        return QJsonArray::fromStringList(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
    case LayoutValueKind::Flags: {
        QJsonArray keys;
        // "akTop|akLeft" becomes ["akTop", "akLeft"]; empty parts are skipped and spaces around
        // names are trimmed.
        for (const QString &key : text.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            keys.append(key.trimmed());
        return keys;
    }
    default:
        // Events, references, pictures and size constraints cannot declare defaults.
        fail(QStringLiteral("this kind of property cannot have a declared default"));
    }
}

} // namespace

// The order of the tests matters: event types come first, and flags are tested before enums, so a
// property that passes both tests counts as Flags.
LayoutValueKind layoutValueKind(const QMetaProperty &property)
{
    const QMetaType type = property.metaType();
    if (EventTypes::find(type))
        return LayoutValueKind::Event;
    if (type == QMetaType::fromType<SizeConstraints>())
        return LayoutValueKind::SizeConstraints;
    if (property.isFlagType())
        return property.enumerator().isValid() ? LayoutValueKind::Flags : LayoutValueKind::Unsupported;
    if (property.isEnumType())
        return property.enumerator().isValid() ? LayoutValueKind::Enum : LayoutValueKind::Unsupported;
    // A pointer to a Picture or one of its subclasses is a Picture; any other QObject pointer is a
    // Reference. A pointer type with no meta-object is unsupported.
    if (type.flags() & QMetaType::PointerToQObject) {
        const QMetaObject *target = type.metaObject();
        if (!target)
            return LayoutValueKind::Unsupported;
        return target->inherits(&Picture::staticMetaObject) ? LayoutValueKind::Picture : LayoutValueKind::Reference;
    }
    if (integerType(type.id()))
        return LayoutValueKind::Integer;
    switch (type.id()) {
    case QMetaType::Bool: return LayoutValueKind::Bool;
    case QMetaType::Double:
    case QMetaType::Float: return LayoutValueKind::Real;
    case QMetaType::QString: return LayoutValueKind::String;
    case QMetaType::QStringList: return LayoutValueKind::StringList;
    case QMetaType::QColor: return LayoutValueKind::Color;
    default: return LayoutValueKind::Unsupported;
    }
}

bool isPublishedProperty(const QMetaProperty &property)
{
    // Qt's own classes (QObject, QWidget, QAction...) declare properties the layout never
    // stores; every class of the toolkit and the kit publishes all of its stored ones.
    const QMetaObject *declaredBy = property.enclosingMetaObject();
    const char *className = declaredBy ? declaredBy->className() : "";
    // Besides coming from a class whose name does not start with 'Q', a property must be readable
    // and marked STORED, so STORED false keeps a toolkit property out of layouts.
    return className[0] != 'Q' && property.isReadable() && property.isStored();
}

QList<QMetaProperty> publishedProperties(const QMetaObject *meta)
{
    // A class's meta-object never changes: its list is made once. A layout of a thousand
    // highlights asks a thousand times, and each making looks every name up again.
    static QMutex guard;
    static QHash<const QMetaObject *, QList<QMetaProperty>> known;
    // The lock lets several threads share the cache, and the list is handed back by value.
    const QMutexLocker lock(&guard);
    const auto found = known.constFind(meta);
    if (found != known.constEnd())
        return *found;
    QList<QMetaProperty> published;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // A class that declares a property of its base again (to unpublish it) decides alone.
        if (meta->indexOfProperty(property.name()) != i)
            continue;
        if (isPublishedProperty(property))
            published.append(property);
    }
    // Empty lists are cached too, so a class with nothing published is not scanned again.
    known.insert(meta, published);
    return published;
}

// Writer side: each kind yields exactly the JSON shape that plainValueFromJson accepts back.
QJsonValue plainValueToJson(const QMetaProperty &property, const QVariant &value)
{
    const LayoutValueKind kind = layoutValueKind(property);
    switch (kind) {
    case LayoutValueKind::Bool:
        return value.toBool();
    case LayoutValueKind::Integer:
        // The dereference holds because the Integer kind is chosen only when integerType returned
        // a value.
        return integerToJson(value, *integerType(property.metaType().id()));
    case LayoutValueKind::Real: {
        const double number = value.toDouble();
        // NaN and infinity have no JSON number form, so they fail instead of being written.
        if (!std::isfinite(number))
            fail(QStringLiteral("%1 cannot be stored").arg(number));
        return number;
    }
    case LayoutValueKind::String:
        return value.toString();
    case LayoutValueKind::StringList:
        return QJsonArray::fromStringList(value.toStringList());
    case LayoutValueKind::Color:
        return colorToJson(value);
    case LayoutValueKind::Enum:
        return enumToJson(property, value);
    case LayoutValueKind::Flags:
        return flagsToJson(property, value);
    case LayoutValueKind::SizeConstraints:
        return sizeConstraintsToJson(value.value<SizeConstraints>());
    default:
        // Event, Reference, Picture and Unsupported kinds all end here.
        fail(QStringLiteral("properties of type %1 are not stored this way").arg(QString::fromLatin1(property.typeName())));
    }
}

// Reader side: JSON types are checked strictly, so the string "8" fails for an integer property,
// and the result is converted to the property's meta-type.
QVariant plainValueFromJson(const QMetaProperty &property, const QJsonValue &json)
{
    switch (layoutValueKind(property)) {
    case LayoutValueKind::Bool:
        if (!json.isBool())
            fail(QStringLiteral("expected true or false, not %1").arg(describe(json)));
        return json.toBool();
    case LayoutValueKind::Integer:
        return integerFromJson(property, json, *integerType(property.metaType().id()));
    case LayoutValueKind::Real: {
        if (!json.isDouble())
            fail(QStringLiteral("expected a number, not %1").arg(describe(json)));
        const double number = json.toDouble();
        // A float property rejects magnitudes beyond float's maximum, such as 1e39, rather than
        // turning them into infinity.
        if (property.metaType().id() == QMetaType::Float && std::abs(number) > double(std::numeric_limits<float>::max()))
            fail(QStringLiteral("%1 is out of range").arg(describe(json)));
        return converted(QVariant(number), property);
    }
    case LayoutValueKind::String:
        if (!json.isString())
            fail(QStringLiteral("expected a string, not %1").arg(describe(json)));
        return json.toString();
    case LayoutValueKind::StringList:
        return stringListFromJson(json);
    case LayoutValueKind::Color:
        return colorFromJson(json);
    case LayoutValueKind::Enum:
        return enumFromJson(property, json);
    case LayoutValueKind::Flags:
        return flagsFromJson(property, json);
    case LayoutValueKind::SizeConstraints:
        return QVariant::fromValue(sizeConstraintsFromJson(json));
    default:
        fail(QStringLiteral("properties of type %1 cannot be read from a layout").arg(QString::fromLatin1(property.typeName())));
    }
}

// Returns nullopt when the class declares no default; for a property "anchors" the class-info key
// looked up is "default:anchors".
std::optional<QJsonValue> declaredDefaultJson(const QMetaObject *meta, const QMetaProperty &property)
{
    const QByteArray key = QByteArrayLiteral("default:") + property.name();
    const int index = meta->indexOfClassInfo(key.constData());
    if (index < 0)
        return std::nullopt;
    const QString text = QString::fromUtf8(meta->classInfo(index).value());
    try {
        // Through the property's own type and back, so "akTop|akLeft" compares equal to the
        // writer's ["akLeft", "akTop"] and "8" to 8.
        const QJsonValue declared = defaultTextAsJson(layoutValueKind(property), text);
        return plainValueToJson(property, plainValueFromJson(property, declared));
    } catch (const LayoutError &error) {
        fail(QStringLiteral("the declared default \"%1\" of %2: %3")
                 .arg(text, QString::fromLatin1(meta->className()), error.message()));
    }
}

// Booleans are named by their value. Undefined, which is what a missing key reads as, is called
// "nothing".
QString jsonTypeName(const QJsonValue &json)
{
    switch (json.type()) {
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Bool: return json.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: return QStringLiteral("a number");
    case QJsonValue::String: return QStringLiteral("a string");
    case QJsonValue::Array: return QStringLiteral("an array");
    case QJsonValue::Object: return QStringLiteral("an object");
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("nothing");
}

} // namespace tk
