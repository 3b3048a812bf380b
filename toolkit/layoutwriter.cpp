/*
 * Writes a component tree straight to indented JSON. WriteSession::component checks each
 * component's name against the case-folded names met so far, stores the property values that
 * differ from a default, and recurses into layout children, building the QJsonObject tree as it
 * goes. A fresh instance per class, cached for the walk, supplies the values to compare with. Each
 * write call uses a new session, so names are checked only within one tree.
 */
#include "layoutwriter.h"

#include "toolkit/classregistry.h"
#include "toolkit/eventtypes.h"
#include "toolkit/layoutcontainer.h"
#include "toolkit/layoutpictures.h"
#include "toolkit/layoutvalues.h"
#include "toolkit/picture.h"
#include "toolkit/toolkiterror.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <memory>
#include <optional>
#include <unordered_map>

namespace tk {

namespace {

class WriteSession
{
public:
    QJsonObject component(const QObject *object)
    {
        // The class written is the name moc records for the object's own class.
        const QString className = QString::fromLatin1(object->metaObject()->className());
        const QString place = QStringLiteral("component %1 (%2)").arg(object->objectName(), className);
        if (object->objectName().isEmpty())
            throw LayoutError(QStringLiteral("%1: a component without a name cannot be stored").arg(place));
        // Case-folded, so names differing only in case are refused as a clash.
        const QString key = object->objectName().toCaseFolded();
        if (m_names.contains(key))
            throw LayoutError(QStringLiteral("%1: another component has the same name").arg(place));
        m_names.insert(key);

        QJsonObject json;
        json.insert(QStringLiteral("class"), className);
        json.insert(QStringLiteral("name"), object->objectName());
        // The properties object is always present, even when empty, while the children key is
        // added only when there are children.
        json.insert(QStringLiteral("properties"), properties(object, place));
        QJsonArray children;
        for (const QObject *child : layoutChildren(object))
            children.append(component(child));
        if (!children.isEmpty())
            json.insert(QStringLiteral("children"), children);
        return json;
    }

private:
    QJsonObject properties(const QObject *object, const QString &place)
    {
        const QMetaObject *meta = object->metaObject();
        const QObject *fresh = freshInstance(meta->className());
        QJsonObject json;
        // Any LayoutError from one property is rethrown with the component and property in front
        // of its reason.
        for (const QMetaProperty &property : publishedProperties(meta)) {
            try {
                if (const auto value = propertyJson(object, fresh, property))
                    json.insert(QString::fromLatin1(property.name()), *value);
            } catch (const LayoutError &error) {
                throw LayoutError(QStringLiteral("%1, property %2: %3").arg(place, QString::fromLatin1(property.name()), error.message()));
            }
        }
        return json;
    }

    // Returns nothing to mean "leave out". The order is: kind-specific forms, then read-only
    // values dropped, then the declared default, then the fresh instance. No "stored:<name>" mark
    // is consulted, so a value equal to both defaults is always left out.
    std::optional<QJsonValue> propertyJson(const QObject *object, const QObject *fresh, const QMetaProperty &property) const
    {
        const LayoutValueKind kind = layoutValueKind(property);
        const QVariant value = property.read(object);
        switch (kind) {
        case LayoutValueKind::Event: {
            const QByteArray handler = EventTypes::find(property.metaType())->handlerName(value);
            return handler.isEmpty() ? std::nullopt : std::optional<QJsonValue>(QString::fromUtf8(handler));
        }
        case LayoutValueKind::Reference: {
            const QObject *target = value.value<QObject *>();
            if (!target)
                return std::nullopt;
            if (target->objectName().isEmpty())
                throw LayoutError(QStringLiteral("refers to a component without a name"));
            return QJsonValue(target->objectName());
        }
        case LayoutValueKind::Picture: {
            const auto *picture = qobject_cast<const Picture *>(value.value<QObject *>());
            // Pictures go through layoutPictureJson with no storage choice passed.
            return picture ? layoutPictureJson(*picture) : std::nullopt;
        }
        case LayoutValueKind::Unsupported:
            return std::nullopt;
        default:
            break;
        }
        if (!property.isWritable())
            return std::nullopt;
        const QJsonValue json = plainValueToJson(property, value);
        const auto declared = declaredDefaultJson(object->metaObject(), property);
        // Example: a declared default "alNone" and a value of "alClient" are written without
        // asking the fresh instance.
        if (declared && json != *declared)
            return json;
        // Without an instance to compare with (a form class nobody registered), only the
        // declared defaults can be left out.
        if (!fresh)
            return declared ? std::nullopt : std::optional<QJsonValue>(json);
        // Reached on a match with the declared default, or when none is declared; the value is
        // stored only if a new instance starts with something else.
        if (json != plainValueToJson(property, property.read(fresh)))
            return json;
        return std::nullopt;
    }

    // A failed create is cached as null, so later components of that class skip the registry and
    // fall back to declared defaults only.
    const QObject *freshInstance(const char *className)
    {
        const QString name = QString::fromLatin1(className);
        auto found = m_fresh.find(name);
        if (found == m_fresh.end())
            found = m_fresh.emplace(name, std::unique_ptr<QObject>(ClassRegistry::create(name))).first;
        return found->second.get();
    }

    // A LayoutContainer lists its own children; anything else contributes only direct Qt children
    // of registered classes.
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

    // Owns one fresh instance per class name, deleted with the session.
    std::unordered_map<QString, std::unique_ptr<QObject>> m_fresh;
    QSet<QString> m_names;
};

} // namespace

QByteArray LayoutWriter::write(const QObject *root)
{
    if (!root)
        throw LayoutError(QStringLiteral("there is no form to write"));
    // A new session for each call, so names from an earlier write never clash with this one.
    return QJsonDocument(WriteSession().component(root)).toJson(QJsonDocument::Indented);
}

} // namespace tk
