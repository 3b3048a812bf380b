/*
 * Turns a live component tree into the stored layout form. WriteSession::component walks the tree
 * depth first; for each component it checks the name, collects the property values worth storing
 * and the plain values left out, then recurses into the layout children. nodeJson then turns the
 * resulting LayoutNode tree into JSON objects. Two things are shared across one walk: the
 * case-folded names already met, so a clash anywhere in the tree is refused, and one fresh
 * instance per class to compare values with. Each LayoutWriter entry point starts its own session,
 * so names are only checked within one write.
 */
#include "layoutwriter.h"

#include "toolkit/layout/classregistry.h"
#include "toolkit/eventtypes.h"
#include "toolkit/layout/layoutclass.h"
#include "toolkit/layout/layoutcontainer.h"
#include "toolkit/layout/layoutkeys.h"
#include "toolkit/layout/layoutpictures.h"
#include "toolkit/layout/layoutformatting.h"
#include "toolkit/layout/layoutvalues.h"
#include "toolkit/picture.h"
#include "toolkit/toolkiterror.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>

namespace tk {

namespace {

// Holds state for one walk only; reusing a session for a second tree would report that tree's
// names as clashes.
class WriteSession
{
public:
    // The storage choice reaches layoutPictureJson for every Picture property met during the walk.
    explicit WriteSession(PictureStorage pictures)
        : m_pictures(pictures)
    {
    }

    // The parent is checked and filled before its children, so when two components share a name,
    // the error names whichever comes later in this depth-first order.
    LayoutNode component(const QObject *object)
    {
        const QString className = layoutClassName(object);
        const QString place = QStringLiteral("component %1 (%2)").arg(object->objectName(), className);
        if (object->objectName().isEmpty())
            throw LayoutError(QStringLiteral("%1: a component without a name cannot be stored").arg(place));
        // Names are compared case-folded, so "Button1" and "button1" clash, while the node keeps
        // the name's own case.
        const QString key = object->objectName().toCaseFolded();
        if (m_names.contains(key))
            throw LayoutError(QStringLiteral("%1: another component has the same name").arg(place));
        m_names.insert(key);

        LayoutNode node;
        node.className = className;
        node.name = object->objectName();
        node.properties = properties(object, place);
        // Must follow properties(): defaults lists only the plain values that properties() chose
        // to leave out.
        node.defaults = defaults(object, node.properties);
        for (const QObject *child : layoutChildren(object))
            node.children.push_back(component(child));
        return node;
    }

private:
    // Walks publishedProperties in its order, base class first, and rethrows any LayoutError with
    // the component and property in front, giving a message like "component OkButton (TButton),
    // property Caption: ...".
    std::vector<std::pair<QString, QJsonValue>> properties(const QObject *object, const QString &place)
    {
        const QMetaObject *meta = object->metaObject();
        // May be null when the registry cannot create the class; propertyJson then can leave out
        // only declared defaults.
        const QObject *fresh = freshInstance(meta->className());
        std::vector<std::pair<QString, QJsonValue>> stored;
        for (const QMetaProperty &property : publishedProperties(meta)) {
            try {
                if (const auto value = propertyJson(object, fresh, property))
                    stored.emplace_back(QString::fromLatin1(property.name()), *value);
            } catch (const LayoutError &error) {
                throw LayoutError(QStringLiteral("%1, property %2: %3").arg(place, QString::fromLatin1(property.name()), error.message()));
            }
        }
        return stored;
    }

    // Records the current JSON of each writable plain-kind property that stored lacks, so the node
    // also carries the values the layout leaves implicit. Events, references, pictures and
    // unsupported kinds are skipped, since only plain kinds convert here.
    static std::vector<std::pair<QString, QJsonValue>> defaults(const QObject *object,
                                                               const std::vector<std::pair<QString, QJsonValue>> &stored)
    {
        std::vector<std::pair<QString, QJsonValue>> left;
        for (const QMetaProperty &property : publishedProperties(object->metaObject())) {
            const QString name = QString::fromLatin1(property.name());
            const LayoutValueKind kind = layoutValueKind(property);
            if (!property.isWritable() || kind == LayoutValueKind::Unsupported || kind == LayoutValueKind::Event
                || kind == LayoutValueKind::Reference || kind == LayoutValueKind::Picture)
                continue;
            // Matches by exact property name against what properties() kept.
            if (std::any_of(stored.begin(), stored.end(), [&name](const auto &entry) { return entry.first == name; }))
                continue;
            try {
                left.emplace_back(name, plainValueToJson(property, property.read(object)));
            } catch (const LayoutError &) {
                // A value the format cannot hold is not a default anyone spells out.
            }
        }
        return left;
    }

    // Returns nothing to mean "leave out". The kind-specific forms come first, then read-only
    // values are dropped, then the "always" mark, then the declared default, then the fresh
    // instance. Example: with a declared default Tag of "0", a value of 5 is stored at once. A
    // value of 0 falls through to the fresh instance and is stored only if that instance starts
    // with some other Tag.
    std::optional<QJsonValue> propertyJson(const QObject *object, const QObject *fresh, const QMetaProperty &property) const
    {
        const LayoutValueKind kind = layoutValueKind(property);
        const QVariant value = property.read(object);
        switch (kind) {
        case LayoutValueKind::Event: {
            // An empty handler name means nothing is written for the event.
            const QByteArray handler = EventTypes::find(property.metaType())->handlerName(value);
            return handler.isEmpty() ? std::nullopt : std::optional<QJsonValue>(QString::fromUtf8(handler));
        }
        case LayoutValueKind::Reference: {
            // A null reference is simply left out. References are stored by the target's name, so
            // a nameless target cannot be written.
            const QObject *target = value.value<QObject *>();
            if (!target)
                return std::nullopt;
            if (target->objectName().isEmpty())
                throw LayoutError(QStringLiteral("refers to a component without a name"));
            return QJsonValue(target->objectName());
        }
        case LayoutValueKind::Picture: {
            const auto *picture = qobject_cast<const Picture *>(value.value<QObject *>());
            // A null or non-Picture object leaves the property out.
            return picture ? layoutPictureJson(*picture, m_pictures) : std::nullopt;
        }
        case LayoutValueKind::Unsupported:
            return std::nullopt;
        default:
            break;
        }
        if (!property.isWritable())
            return std::nullopt;
        const QJsonValue json = plainValueToJson(property, value);
        // Checked before any default comparison, so a marked value is written even when it equals
        // both the declared and the fresh value.
        if (isAlwaysStored(object->metaObject(), property))
            return json;
        const auto declared = declaredDefaultJson(object->metaObject(), property);
        if (declared && json != *declared)
            return json;
        // Without an instance to compare with (a form class nobody registered), only the
        // declared defaults can be left out.
        if (!fresh)
            return declared ? std::nullopt : std::optional<QJsonValue>(json);
        // Reached when the value equals the declared default, or when none is declared. It is
        // still stored if a new instance of the class starts with something else.
        if (json != plainValueToJson(property, property.read(fresh)))
            return json;
        return std::nullopt;
    }

    // Q_CLASSINFO("stored:<name>", "always"): written whatever its value, as a value that is
    // part of what the component is.
    static bool isAlwaysStored(const QMetaObject *meta, const QMetaProperty &property)
    {
        // indexOfClassInfo also finds marks declared by base classes. Only the exact text "always"
        // counts; any other text acts as no mark.
        const int index = meta->indexOfClassInfo(QByteArray("stored:" + QByteArray(property.name())).constData());
        return index >= 0 && qstrcmp(meta->classInfo(index).value(), "always") == 0;
    }

    // Creates at most one instance per class name per session. A failed create is cached as null
    // too, so it is not tried again for the next component of that class.
    const QObject *freshInstance(const char *className)
    {
        const QString name = QString::fromLatin1(className);
        auto found = m_fresh.find(name);
        if (found == m_fresh.end())
            found = m_fresh.emplace(name, std::unique_ptr<QObject>(ClassRegistry::create(name))).first;
        return found->second.get();
    }

    // A LayoutContainer lists its own children; dynamic_cast is needed because LayoutContainer is
    // a separate base, not a QObject. Other objects contribute only their direct Qt children of
    // registered classes.
    static QList<QObject *> layoutChildren(const QObject *object)
    {
        if (const auto *container = dynamic_cast<const LayoutContainer *>(object))
            return container->layoutChildren();
        QList<QObject *> children;
        for (QObject *child : object->children()) {
            if (ClassRegistry::isRegistered(QString::fromLatin1(child->metaObject()->className())))
                children.append(child);
        }
        return children;
    }

    PictureStorage m_pictures;
    // Owns the fresh instances; they are deleted when the session ends.
    std::unordered_map<QString, std::unique_ptr<QObject>> m_fresh;
    // Case-folded names of every component written so far in this walk.
    QSet<QString> m_names;
};

// The properties object is always present, even when empty, while the children key appears only
// when there are children. QJsonObject orders the keys itself, and node.defaults is not written.
QJsonObject nodeJson(const LayoutNode &node)
{
    QJsonObject json;
    json.insert(LayoutClassKey, node.className);
    json.insert(LayoutNameKey, node.name);
    QJsonObject properties;
    for (const auto &[key, value] : node.properties)
        properties.insert(key, value);
    json.insert(LayoutPropertiesKey, properties);
    QJsonArray children;
    for (const LayoutNode &child : node.children)
        children.append(nodeJson(child));
    if (!children.isEmpty())
        json.insert(LayoutChildrenKey, children);
    return json;
}

} // namespace

QByteArray LayoutWriter::write(const QObject *root)
{
    if (!root)
        throw LayoutError(QStringLiteral("there is no form to write"));
    // A standalone document always carries picture data inline and ignores the node's defaults.
    return QJsonDocument(nodeJson(WriteSession(PictureStorage::Inline).component(root))).toJson(QJsonDocument::Indented);
}

LayoutNode LayoutWriter::writeNode(const QObject *component, PictureStorage pictures)
{
    if (!component)
        throw LayoutError(QStringLiteral("there is no component to write"));
    return WriteSession(pictures).component(component);
}

// Repeats the null check so the message speaks of a form rather than a component.
QByteArray LayoutWriter::writeText(const QObject *root, const QByteArray &previousText, PictureStorage pictures)
{
    if (!root)
        throw LayoutError(QStringLiteral("there is no form to write"));
    return layoutText(writeNode(root, pictures), previousText);
}

} // namespace tk
