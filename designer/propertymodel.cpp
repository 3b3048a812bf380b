/*
 * Builds the rows of the property table for a set of components. Row 0 holds the name; the rows
 * after it hold the editable properties that all the components share, in the order of the
 * component selected last. Components are held through QPointer, so deleted ones drop out:
 * components() and component() skip them, and refresh rebuilds the rows when any is gone. Values
 * are read live from the component selected last and turned into text by textOf. Stored, differing
 * and unknown-handler values add bold, italics and red. setData never changes a component; it only
 * emits a request for the owner to carry out. setStored and setHandlerClass do not update the
 * view, so the owner calls refresh after them.
 */
#include "propertymodel.h"

#include "toolkit/eventtypes.h"
#include "toolkit/picture.h"

#include <QColor>

#include <algorithm>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QPixmap>

namespace {

// Strings show without quotes, arrays as a bracketed list with commas, and anything else as
// compact JSON: ["a", 2] shows as "[a, 2]".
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
    // A QJsonDocument holds only an array or an object, so the value is wrapped in a one-element
    // array and the brackets are cut off: 3.5 gives "[3.5]" and then "3.5".
    const QByteArray compact = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(compact.mid(1, compact.size() - 2));
}

// The same property in the same way: a name and a kind, and for enums and references one type.
bool sameProperty(const tk::EditableProperty &a, const tk::EditableProperty &b)
{
    // Comparing the meta type keeps apart two properties with the same name that use different
    // enumerations or referenced types.
    return a.name() == b.name() && a.kind == b.kind && a.property.metaType() == b.property.metaType();
}

} // namespace

void PropertyModel::setComponents(const QList<QObject *> &components, QObject *form)
{
    // Every member changes between begin and end, so views never read a half-built state.
    beginResetModel();
    m_components.clear();
    for (QObject *component : components) {
        // Null entries are dropped, so a non-empty m_components starts with only live components.
        if (component)
            m_components.append(component);
    }
    m_form = form;
    m_properties.clear();
    m_stored.clear();
    if (!m_components.isEmpty()) {
        // The properties all of them have, in the order the one selected last lists them.
        m_properties = tk::editableProperties(m_components.last());
        for (const QPointer<QObject> &other : std::as_const(m_components)) {
            const QList<tk::EditableProperty> its = tk::editableProperties(other);
            m_properties.removeIf([&its](const tk::EditableProperty &editable) {
                return std::none_of(its.begin(), its.end(), [&editable](const tk::EditableProperty &their) {
                    return sameProperty(editable, their);
                });
            });
        }
    }
    // Each new set starts as not shown for editing. The owner's later setShownForEditing(true)
    // then differs and refreshes.
    m_shownForEditing = false;
    endResetModel();
}

QObject *PropertyModel::component() const
{
    // Searches from the back, so a deleted last component hands over to the one selected before
    // it.
    for (qsizetype i = m_components.size(); i-- > 0;) {
        if (m_components.at(i))
            return m_components.at(i);
    }
    return nullptr;
}

QList<QObject *> PropertyModel::components() const
{
    QList<QObject *> alive;
    for (const QPointer<QObject> &component : m_components) {
        if (component)
            alive.append(component);
    }
    return alive;
}

void PropertyModel::refresh()
{
    // When a component has been deleted, the rows are rebuilt from the survivors. With fewer
    // components, the shared properties can grow in number.
    if (components().size() != m_components.size()) {
        setComponents(components(), m_form);
        return;
    }
    // Otherwise the rows stay the same, and every cell in both columns is marked changed, so views
    // read all the values again.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
}

void PropertyModel::setShownForEditing(bool shown)
{
    // An unchanged state skips the refresh.
    if (shown == m_shownForEditing)
        return;
    m_shownForEditing = shown;
    refresh();
}

void PropertyModel::setStored(const QSet<QString> &stored)
{
    // Nothing is emitted here; the owner's refresh brings the new bold state to the view.
    m_stored = stored;
}

void PropertyModel::setHandlerClass(const QMetaObject *formClass, bool checked)
{
    m_handlerClass = formClass;
    m_handlersChecked = checked;
}

const tk::EditableProperty *PropertyModel::propertyAt(int row) const
{
    // Row n maps to m_properties[n - 1]; row 0 and rows past the end give nullptr.
    return row >= 1 && row <= m_properties.size() ? &m_properties.at(row - 1) : nullptr;
}

int PropertyModel::rowOf(const QString &name) const
{
    // The name row exists only while a component is shown.
    if (name == QLatin1String("Name"))
        return component() ? 0 : -1;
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

QStringList PropertyModel::handlersAt(int row) const
{
    const tk::EditableProperty *editable = propertyAt(row);
    if (!editable || editable->kind != tk::LayoutValueKind::Event || !m_handlerClass)
        return {};
    const tk::EventTypes::Kind *kind = tk::EventTypes::find(editable->property.metaType());
    QStringList handlers;
    // methodCount takes in inherited methods too. Overloads share a name, so the contains check
    // lists each name once.
    for (int i = 0; i < m_handlerClass->methodCount(); ++i) {
        const QByteArray name = m_handlerClass->method(i).name();
        if (!handlers.contains(QString::fromLatin1(name)) && kind->fitsClass(m_handlerClass, name))
            handlers.append(QString::fromLatin1(name));
    }
    handlers.sort(Qt::CaseInsensitive);
    return handlers;
}

QString PropertyModel::handlerProblem(int row) const
{
    const tk::EditableProperty *editable = propertyAt(row);
    QObject *shown = component();
    // Unchecked, unknown or missing context gives no problem, so nothing is marked red.
    if (!editable || editable->kind != tk::LayoutValueKind::Event || !m_handlerClass || !m_handlersChecked || !shown)
        return QString();
    const tk::EventTypes::Kind *kind = tk::EventTypes::find(editable->property.metaType());
    // An empty name means no handler is set, which is not a problem.
    const QByteArray name = kind->handlerName(editable->property.read(shown));
    if (name.isEmpty() || kind->fitsClass(m_handlerClass, name))
        return QString();
    return tr("%1 has no handler %2 that this event can call.").arg(QString::fromLatin1(m_handlerClass->className()),
                                                                    QString::fromLatin1(name));
}

bool PropertyModel::isStored(int row) const
{
    const tk::EditableProperty *editable = propertyAt(row);
    return editable && m_stored.contains(editable->name());
}

bool PropertyModel::differs(int row) const
{
    const tk::EditableProperty *editable = propertyAt(row);
    const QList<QObject *> shown = components();
    // With fewer than two components, nothing can differ.
    if (!editable || shown.size() < 2)
        return false;
    // Values are compared by the text they show, so two values that show alike count as the same.
    const QString first = textOf(*editable, editable->property.read(shown.first()));
    for (QObject *other : shown) {
        if (textOf(*editable, editable->property.read(other)) != first)
            return true;
    }
    return false;
}

QString PropertyModel::textOf(const tk::EditableProperty &editable, const QVariant &value) const
{
    switch (editable.kind) {
    case tk::LayoutValueKind::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case tk::LayoutValueKind::StringList: {
        const QStringList lines = value.toStringList();
        if (lines.isEmpty())
            return tr("(none)");
        if (lines.size() == 1)
            return lines.first();
        // Three lines "a", "b", "c" show as "a … (3 lines)".
        return tr("%1 … (%2 lines)").arg(lines.first(), QString::number(lines.size()));
    }
    case tk::LayoutValueKind::Color: {
        const QColor color = value.value<QColor>();
        return color.isValid() ? color.name() : tr("(none)");
    }
    case tk::LayoutValueKind::Event:
        return QString::fromUtf8(tk::EventTypes::find(editable.property.metaType())->handlerName(value));
    case tk::LayoutValueKind::Reference: {
        const QObject *target = value.value<QObject *>();
        return target ? target->objectName() : tr("(none)");
    }
    case tk::LayoutValueKind::Picture: {
        const auto *picture = qobject_cast<const tk::Picture *>(value.value<QObject *>());
        if (!picture || !picture->hasGraphic())
            return tr("(none)");
        // A 640 × 480 picture with a layout file name shows as "640 × 480 (name)"; without one,
        // only the size shows.
        const QString size = QStringLiteral("%1 × %2").arg(picture->width()).arg(picture->height());
        return picture->layoutFileName().isEmpty() ? size : QStringLiteral("%1 (%2)").arg(size, picture->layoutFileName());
    }
    default:
        // Other kinds show in their layout JSON form. If the conversion throws, QVariant's own
        // text is used.
        try {
            return jsonText(tk::plainValueToJson(editable.property, value));
        } catch (const std::exception &) {
            return value.toString();
        }
    }
}

QString PropertyModel::valueText(int row) const
{
    QObject *shown = component();
    if (!shown)
        return QString();
    // Several components show a count instead of one name, for example "(3 components)".
    if (row == 0)
        return m_components.size() > 1 ? tr("(%1 components)").arg(components().size()) : shown->objectName();
    const tk::EditableProperty *editable = propertyAt(row);
    if (!editable)
        return QString();
    // While shown for editing, Visible shows the layout's False rather than the control's current
    // state.
    if (m_shownForEditing && editable->name() == QLatin1String("Visible"))
        return tr("False (shown while editing)");
    return textOf(*editable, editable->property.read(shown));
}

int PropertyModel::rowCount(const QModelIndex &parent) const
{
    // With no live component there are no rows at all, not even the name row.
    if (parent.isValid() || !component())
        return 0;
    return int(m_properties.size()) + 1;
}

int PropertyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant PropertyModel::data(const QModelIndex &index, int role) const
{
    QObject *shown = component();
    if (!index.isValid() || !shown)
        return QVariant();
    const int row = index.row();
    const tk::EditableProperty *editable = propertyAt(row);
    // Only row 0 has no property here, because rowCount bounds every other row to the list.
    const QString name = row == 0 ? tr("Name") : editable->name();
    if (role == Qt::FontRole) {
        QFont font;
        font.setBold(isStored(row));
        // The font applies to both columns of the row.
        font.setItalic(differs(row));
        return font;
    }
    // Only the value column turns red.
    if (role == Qt::ForegroundRole && index.column() == 1 && !handlerProblem(row).isEmpty())
        return QColor(Qt::red);
    if (index.column() == 0) {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return name;
        if (role == Qt::ToolTipRole && isStored(row))
            return tr("Differs from the default: the layout stores it");
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        return valueText(row);
    case Qt::AccessibleTextRole: {
        QString text = QStringLiteral("%1: %2").arg(name, valueText(row));
        if (differs(row))
            text += tr(" (differs among the selected components)");
        return text;
    }
    case Qt::ToolTipRole: {
        QStringList tips;
        if (const QString problem = handlerProblem(row); !problem.isEmpty())
            tips << problem;
        if (differs(row))
            tips << tr("The selected components hold different values; a new one is given to all of them.");
        // A list's tooltip shows every line, where the cell shows only the first.
        if (editable && editable->kind == tk::LayoutValueKind::StringList)
            tips << editable->property.read(shown).toStringList().join(QLatin1Char('\n'));
        else if (isEditedInDialog(row))
            tips << tr("Press Enter or double-click to change");
        return tips.isEmpty() ? QVariant() : QVariant(tips.join(QLatin1Char('\n')));
    }
    case Qt::DecorationRole:
        if (editable && editable->kind == tk::LayoutValueKind::Color) {
            const QColor color = editable->property.read(shown).value<QColor>();
            if (color.isValid()) {
                QPixmap swatch(12, 12);
                swatch.fill(color);
                return swatch;
            }
        }
        return QVariant();
    case Qt::EditRole:
        // The edit role gives the raw value, not its text, so the delegate's editors start from
        // the property's own type.
        if (row == 0)
            return shown->objectName();
        return editable->property.read(shown);
    default:
        return QVariant();
    }
}

QVariant PropertyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == 0 ? tr("Property") : tr("Value");
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags PropertyModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // One name per component: several selected are renamed one at a time.
    if (index.column() == 1 && !isEditedInDialog(index.row()) && (index.row() != 0 || m_components.size() == 1))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool PropertyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    QObject *shown = component();
    if (!index.isValid() || index.column() != 1 || role != Qt::EditRole || !shown)
        return false;
    if (index.row() == 0) {
        // A rename stands only for a single component.
        if (m_components.size() != 1)
            return false;
        emit renameRequested(shown, value.toString());
        return true;
    }
    const tk::EditableProperty *editable = propertyAt(index.row());
    if (!editable)
        return false;
    // The value is asked for on every live component, not only the one whose value is shown.
    emit valueRequested(components(), editable->property.name(), value);
    return true;
}
