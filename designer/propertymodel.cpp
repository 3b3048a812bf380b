#include "propertymodel.h"

#include "toolkit/eventtypes.h"
#include "toolkit/picture.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPixmap>

namespace {

QString jsonText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isArray()) {
        QStringList parts;
        for (const QJsonValue &element : value.toArray())
            parts.append(jsonText(element));
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    const QByteArray compact = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(compact.mid(1, compact.size() - 2));
}

} // namespace

void PropertyModel::setComponent(QObject *component, QObject *form)
{
    beginResetModel();
    m_component = component;
    m_form = form;
    m_properties = tk::editableProperties(component);
    m_shownForEditing = false;
    endResetModel();
}

void PropertyModel::refresh()
{
    if (!m_component && !m_properties.isEmpty()) {
        setComponent(nullptr, nullptr);
        return;
    }
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
}

void PropertyModel::setShownForEditing(bool shown)
{
    if (shown == m_shownForEditing)
        return;
    m_shownForEditing = shown;
    refresh();
}

const tk::EditableProperty *PropertyModel::propertyAt(int row) const
{
    return row >= 1 && row <= m_properties.size() ? &m_properties.at(row - 1) : nullptr;
}

int PropertyModel::rowOf(const QString &name) const
{
    if (name == QLatin1String("Name"))
        return m_component ? 0 : -1;
    for (qsizetype i = 0; i < m_properties.size(); ++i) {
        if (m_properties.at(i).name() == name)
            return int(i) + 1;
    }
    return -1;
}

bool PropertyModel::isEditedInDialog(int row) const
{
    const tk::EditableProperty *editable = propertyAt(row);
    if (!editable)
        return false;
    switch (editable->kind) {
    case tk::LayoutValueKind::StringList:
    case tk::LayoutValueKind::Color:
    case tk::LayoutValueKind::Flags:
    case tk::LayoutValueKind::Picture:
        return true;
    default:
        return false;
    }
}

QList<QObject *> PropertyModel::candidatesAt(int row) const
{
    const tk::EditableProperty *editable = propertyAt(row);
    if (!editable || editable->kind != tk::LayoutValueKind::Reference)
        return {};
    return tk::referenceCandidates(m_form, editable->property);
}

QString PropertyModel::valueText(int row) const
{
    if (!m_component)
        return QString();
    if (row == 0)
        return m_component->objectName();
    const tk::EditableProperty *editable = propertyAt(row);
    if (!editable)
        return QString();
    const QVariant value = editable->property.read(m_component);
    switch (editable->kind) {
    case tk::LayoutValueKind::Bool:
        if (m_shownForEditing && editable->name() == QLatin1String("Visible"))
            return QStringLiteral("False (shown while editing)");
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case tk::LayoutValueKind::StringList: {
        const QStringList lines = value.toStringList();
        if (lines.isEmpty())
            return QStringLiteral("(none)");
        if (lines.size() == 1)
            return lines.first();
        return QStringLiteral("%1 … (%2 lines)").arg(lines.first(), QString::number(lines.size()));
    }
    case tk::LayoutValueKind::Color: {
        const QColor color = value.value<QColor>();
        return color.isValid() ? color.name() : QStringLiteral("(none)");
    }
    case tk::LayoutValueKind::Event:
        return QString::fromUtf8(tk::EventTypes::find(editable->property.metaType())->handlerName(value));
    case tk::LayoutValueKind::Reference: {
        const QObject *target = value.value<QObject *>();
        return target ? target->objectName() : QStringLiteral("(none)");
    }
    case tk::LayoutValueKind::Picture: {
        const auto *picture = qobject_cast<const tk::Picture *>(value.value<QObject *>());
        if (!picture || !picture->hasGraphic())
            return QStringLiteral("(none)");
        const QString size = QStringLiteral("%1 × %2").arg(picture->width()).arg(picture->height());
        return picture->layoutFileName().isEmpty() ? size : QStringLiteral("%1 (%2)").arg(size, picture->layoutFileName());
    }
    default:
        try {
            return jsonText(tk::plainValueToJson(editable->property, value));
        } catch (const std::exception &) {
            return value.toString();
        }
    }
}

int PropertyModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_component)
        return 0;
    return int(m_properties.size()) + 1;
}

int PropertyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant PropertyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_component)
        return QVariant();
    const int row = index.row();
    const tk::EditableProperty *editable = propertyAt(row);
    if (index.column() == 0) {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return row == 0 ? QStringLiteral("Name") : editable->name();
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        return valueText(row);
    case Qt::AccessibleTextRole:
        return QStringLiteral("%1: %2").arg(row == 0 ? QStringLiteral("Name") : editable->name(), valueText(row));
    case Qt::ToolTipRole:
        if (editable && editable->kind == tk::LayoutValueKind::StringList)
            return editable->property.read(m_component).toStringList().join(QLatin1Char('\n'));
        return isEditedInDialog(row) ? QStringLiteral("Press Enter or double-click to change") : QVariant();
    case Qt::DecorationRole:
        if (editable && editable->kind == tk::LayoutValueKind::Color) {
            const QColor color = editable->property.read(m_component).value<QColor>();
            if (color.isValid()) {
                QPixmap swatch(12, 12);
                swatch.fill(color);
                return swatch;
            }
        }
        return QVariant();
    case Qt::EditRole:
        if (row == 0)
            return m_component->objectName();
        return editable->property.read(m_component);
    default:
        return QVariant();
    }
}

QVariant PropertyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("Property") : QStringLiteral("Value");
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags PropertyModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == 1 && !isEditedInDialog(index.row()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool PropertyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 1 || role != Qt::EditRole || !m_component)
        return false;
    if (index.row() == 0) {
        emit renameRequested(m_component, value.toString());
        return true;
    }
    const tk::EditableProperty *editable = propertyAt(index.row());
    if (!editable)
        return false;
    emit valueRequested(m_component, editable->property.name(), value);
    return true;
}
