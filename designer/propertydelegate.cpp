/*
 * Item delegate for the property table. For each row it asks the PropertyModel for the row's
 * EditableProperty, builds an editor to suit its kind, fills the editor from the model, and turns
 * the editor's state back into a QVariant of the property's type. Rows with no property, or a
 * model that is not a PropertyModel, get a plain line edit on the edit role's text. The three
 * methods must agree on the editor class for each kind, because setModelData static_casts the
 * editor by kind.
 */
#include "propertydelegate.h"

#include "designer/formedits.h"
#include "designer/propertymodel.h"
#include "toolkit/eventtypes.h"
#include "toolkit/layout/layoutvalues.h"
#include "toolkit/toolkiterror.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMetaEnum>
#include <QSpinBox>

#include <limits>

namespace {

const PropertyModel *modelOf(const QModelIndex &index)
{
    return qobject_cast<const PropertyModel *>(index.model());
}

QString compactJson(const QJsonValue &value)
{
    // QJsonDocument writes only arrays and objects, so the value is wrapped in a one-element array
    // and the brackets are cut off: 5 becomes "[5]", then "5".
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

// The limits of an integer property's type, as far as a spin box can hold them.
QPair<int, int> integerRange(QMetaType type)
{
    switch (type.id()) {
    // Types wider than int are cut to int's range, because QSpinBox holds an int; unsigned types
    // start at 0.
    case QMetaType::UChar: return {0, 255};
    case QMetaType::SChar: return {-128, 127};
    case QMetaType::UShort: return {0, 65535};
    case QMetaType::Short: return {-32768, 32767};
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return {0, std::numeric_limits<int>::max()};
    default: return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    }
}

} // namespace

QWidget *PropertyDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const PropertyModel *model = modelOf(index);
    // A model that is not a PropertyModel leaves editable null, and the row gets a plain line
    // edit.
    const tk::EditableProperty *editable = model ? model->propertyAt(index.row()) : nullptr;
    if (!editable)
        return new QLineEdit(parent);
    switch (editable->kind) {
    case tk::LayoutValueKind::Bool: {
        auto *box = new QComboBox(parent);
        // Index 0 is False and 1 is True; setEditorData and setModelData both rely on this order.
        box->addItems({QStringLiteral("False"), QStringLiteral("True")});
        return box;
    }
    case tk::LayoutValueKind::Enum: {
        auto *box = new QComboBox(parent);
        // The items are the enum's key names in declaration order, and setModelData reads the
        // chosen key back by name.
        const QMetaEnum enumerator = editable->property.enumerator();
        for (int i = 0; i < enumerator.keyCount(); ++i)
            box->addItem(QString::fromLatin1(enumerator.key(i)));
        return box;
    }
    case tk::LayoutValueKind::Reference: {
        auto *box = new QComboBox(parent);
        // Item 0 carries a null object. setEditorData falls back to it when the current target is
        // not among the candidates.
        box->addItem(QStringLiteral("(none)"), QVariant::fromValue<QObject *>(nullptr));
        for (QObject *candidate : model->candidatesAt(index.row()))
            box->addItem(candidate->objectName(), QVariant::fromValue(candidate));
        return box;
    }
    case tk::LayoutValueKind::Event: {
        // The form's handlers to choose from, where the designer knows them; any name typed.
        auto *box = new QComboBox(parent);
        box->setEditable(true);
        // NoInsert keeps typed names out of the list, but setModelData still reads the typed text
        // as currentText.
        box->setInsertPolicy(QComboBox::NoInsert);
        // The empty first entry lets the user clear the handler.
        box->addItem(QString());
        box->addItems(model->handlersAt(index.row()));
        return box;
    }
    case tk::LayoutValueKind::Integer: {
        auto *box = new QSpinBox(parent);
        const auto [minimum, maximum] = integerRange(editable->property.metaType());
        box->setRange(minimum, maximum);
        return box;
    }
    case tk::LayoutValueKind::Real: {
        auto *box = new QDoubleSpinBox(parent);
        box->setDecimals(6);
        box->setRange(-1e9, 1e9);
        return box;
    }
    default:
        // Other kinds get the editor Qt's default factory makes for the edit role's value.
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void PropertyDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const PropertyModel *model = modelOf(index);
    const tk::EditableProperty *editable = model ? model->propertyAt(index.row()) : nullptr;
    if (!editable) {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setText(index.data(Qt::EditRole).toString());
        return;
    }
    const QVariant value = index.data(Qt::EditRole);
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        if (editable->kind == tk::LayoutValueKind::Bool)
            box->setCurrentIndex(value.toBool() ? 1 : 0);
        else if (editable->kind == tk::LayoutValueKind::Reference)
            box->setCurrentIndex(qMax(0, box->findData(QVariant::fromValue(value.value<QObject *>()))));
        else if (editable->kind == tk::LayoutValueKind::Event)
            box->setEditText(model->valueText(index.row()));
        else
            box->setCurrentText(model->valueText(index.row()));
        return;
    }
    if (auto *box = qobject_cast<QSpinBox *>(editor)) {
        box->setValue(value.toInt());
        return;
    }
    if (auto *box = qobject_cast<QDoubleSpinBox *>(editor)) {
        box->setValue(value.toDouble());
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        if (editable->kind == tk::LayoutValueKind::SizeConstraints)
            line->setText(compactJson(tk::plainValueToJson(editable->property, value)));
        else
            line->setText(model->valueText(index.row()));
    }
}

void PropertyDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const PropertyModel *properties = modelOf(index);
    const tk::EditableProperty *editable = properties ? properties->propertyAt(index.row()) : nullptr;
    if (!editable) {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            model->setData(index, line->text(), Qt::EditRole);
        return;
    }
    const QMetaProperty &property = editable->property;
    // A tk::ToolkitError from the conversions below or from setData goes to rejected, and nothing
    // further is written.
    try {
        QVariant value;
        switch (editable->kind) {
        case tk::LayoutValueKind::Bool:
            value = static_cast<QComboBox *>(editor)->currentIndex() == 1;
            break;
        case tk::LayoutValueKind::Enum:
            value = tk::plainValueFromJson(property, static_cast<QComboBox *>(editor)->currentText());
            break;
        case tk::LayoutValueKind::Reference: {
            QObject *target = static_cast<QComboBox *>(editor)->currentData().value<QObject *>();
            // The combo box stores a plain QObject pointer, so this builds a QVariant of the
            // property's own pointer type that holds target; "(none)" gives a null pointer of that
            // type.
            value = QVariant(property.metaType(), &target);
            break;
        }
        case tk::LayoutValueKind::Integer:
            value = tk::plainValueFromJson(property, static_cast<QSpinBox *>(editor)->value());
            break;
        case tk::LayoutValueKind::Real:
            value = tk::plainValueFromJson(property, static_cast<QDoubleSpinBox *>(editor)->value());
            break;
        case tk::LayoutValueKind::String:
            value = static_cast<QLineEdit *>(editor)->text();
            break;
        case tk::LayoutValueKind::Event: {
            const QString text = static_cast<QComboBox *>(editor)->currentText().trimmed();
            // Empty text clears the handler. Any other text must be an identifier, so "on click"
            // is refused before any lookup.
            if (!text.isEmpty() && !formedits::isIdentifier(text))
                throw tk::LayoutError(tr("%1 is not a handler's name").arg(text));
            const QByteArray name = text.toUtf8();
            const tk::EventTypes::Kind *kind = tk::EventTypes::find(property.metaType());
            // An empty name gives a default-constructed value of the event type; otherwise the
            // type's Kind turns the name into a value.
            value = name.isEmpty() ? QVariant(property.metaType()) : kind->named(name);
            break;
        }
        case tk::LayoutValueKind::SizeConstraints: {
            const QString text = static_cast<QLineEdit *>(editor)->text();
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
            // JSON that parses but is not an object, such as [] or 100, is refused as well.
            if (error.error != QJsonParseError::NoError || !document.isObject())
                throw tk::LayoutError(tr("expected limits such as {\"MinWidth\": 100}, not %1").arg(text));
            value = tk::plainValueFromJson(property, document.object());
            break;
        }
        default:
            // Kinds not handled here leave the model untouched.
            return;
        }
        model->setData(index, value, Qt::EditRole);
    } catch (const tk::ToolkitError &error) {
        // The message starts with the property's name and a colon, followed by the error's own
        // message.
        emit rejected(QStringLiteral("%1: %2").arg(editable->name(), error.message()));
    }
}
