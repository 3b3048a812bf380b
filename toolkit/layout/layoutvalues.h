#pragma once

#include <QJsonValue>
#include <QList>
#include <QMetaProperty>
#include <QString>
#include <QVariant>

#include <optional>

namespace tk {

// How a stored layout represents a property's value. The plain kinds convert both ways here;
// events (any type EventTypes knows), references and pictures depend on the form being read
// and are handled by the reader and the writer themselves.
enum class LayoutValueKind {
    Unsupported,
    Bool,
    Integer,
    Real,
    String,
    StringList,
    Color,
    Enum,
    Flags,
    SizeConstraints,
    Event,
    Reference,
    Picture,
};

LayoutValueKind layoutValueKind(const QMetaProperty &property);

// The properties a layout stores: the stored Q_PROPERTYs that the toolkit's and the kit's
// classes declare, not those of Qt's own classes. Listed in declaration order, base class first.
bool isPublishedProperty(const QMetaProperty &property);
QList<QMetaProperty> publishedProperties(const QMetaObject *meta);

// The JSON value of a plain-kind property value; raises LayoutError (with the reason only) for
// a value the format cannot express, such as an enum value without a name.
QJsonValue plainValueToJson(const QMetaProperty &property, const QVariant &value);

// The property value a JSON value stands for; raises LayoutError (with the reason only) when
// the JSON has the wrong type or a value the property cannot hold.
QVariant plainValueFromJson(const QMetaProperty &property, const QJsonValue &json);
// The same for a caller that already knows the property's layoutValueKind.
QVariant plainValueFromJson(const QMetaProperty &property, const QJsonValue &json, LayoutValueKind kind);

// The default the class declares for the property with Q_CLASSINFO("default:<name>", text),
// searched along the whole class chain, as the JSON the writer would produce for that value;
// nothing when none is declared. A declared text that does not fit the property raises
// LayoutError.
std::optional<QJsonValue> declaredDefaultJson(const QMetaObject *meta, const QMetaProperty &property);

// "a string", "a number"... for error messages about what a layout holds instead.
QString jsonTypeName(const QJsonValue &json);

} // namespace tk
