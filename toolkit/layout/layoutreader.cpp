#include "layoutreader.h"

#include "toolkit/layout/classregistry.h"
#include "toolkit/componentnames.h"
#include "toolkit/componentstate.h"
#include "toolkit/eventtypes.h"
#include "toolkit/layout/layoutclass.h"
#include "toolkit/layout/layoutcontainer.h"
#include "toolkit/layout/layoutkeys.h"
#include "toolkit/layout/layoutpictures.h"
#include "toolkit/layout/translatedtexts.h"
#include "toolkit/layout/layoutvalues.h"
#include "toolkit/layout/uncheckedassign.h"
#include "toolkit/picture.h"
#include "toolkit/toolkiterror.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QPointer>
#include <QVarLengthArray>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace tk {

namespace {

// An error without a place; the caller that knows the place adds it.
[[noreturn]] void failHere(const QString &reason)
{
    throw LayoutError(reason);
}

QString requiredStringProblem(const QString &key, const QJsonValue &value)
{
    if (value.isUndefined())
        return QStringLiteral("the component has no \"%1\"").arg(key);
    return QStringLiteral("expected a non-empty string for \"%1\", not %2").arg(key, jsonTypeName(value));
}

QString componentPlace(const QString &name, const QString &className)
{
    return QStringLiteral("component %1 (%2)").arg(name, className);
}

QString propertyPlace(const QString &component, const QMetaProperty &property)
{
    return QStringLiteral("%1, property %2").arg(component, QString::fromLatin1(property.name()));
}

QString className(const QObject *object)
{
    return QString::fromLatin1(object->metaObject()->className());
}

class ReadSession
{
public:
    ReadSession(QObject *root, const QString &sourceName, const QString &baseDirectory)
        : m_root(root)
        , m_source(sourceName)
        , m_baseDirectory(baseDirectory)
    {
    }

    void read(const QByteArray &json)
    {
        const QJsonObject top = parse(json);
        setLoading(m_root, true);
        try {
            readRoot(top);
            resolveReferences();
        } catch (...) {
            endLoading();
            throw;
        }
        endLoading();
        callLoaded();
    }

private:
    struct Header
    {
        QString className;
        QString name;
        QString place;
    };

    struct PendingReference
    {
        QPointer<QObject> owner;
        QMetaProperty property;
        QString target;
        QString place;
    };

    [[noreturn]] void fail(const QString &place, const QString &reason) const
    {
        if (place.isEmpty())
            throw LayoutError(QStringLiteral("%1: %2").arg(m_source, reason));
        throw LayoutError(QStringLiteral("%1: %2: %3").arg(m_source, place, reason));
    }

    QJsonObject parse(const QByteArray &json) const
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json, &error);
        if (error.error != QJsonParseError::NoError) {
            const QByteArray before = json.left(qBound(0, error.offset, int(json.size())));
            const int lineStart = before.lastIndexOf('\n') + 1;
            const int line = int(before.count('\n')) + 1;
            const int column = int(QString::fromUtf8(before.mid(lineStart)).size()) + 1;
            fail(QStringLiteral("line %1, column %2").arg(line).arg(column), error.errorString());
        }
        if (!document.isObject())
            fail(QString(), QStringLiteral("expected the form's component object at the top level"));
        return document.object();
    }

    // Checks the keys, the class and the name of a component object, and claims the name.
    Header header(const QJsonObject &json, const QString &anonymousPlace)
    {
        const QJsonValue name = json.value(LayoutNameKey);
        if (!name.isString() || name.toString().isEmpty())
            fail(anonymousPlace, requiredStringProblem(LayoutNameKey, name));
        const QJsonValue classValue = json.value(LayoutClassKey);
        if (!classValue.isString() || classValue.toString().isEmpty())
            fail(QStringLiteral("component %1").arg(name.toString()), requiredStringProblem(LayoutClassKey, classValue));
        Header result{classValue.toString(), name.toString(), componentPlace(name.toString(), classValue.toString())};
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (it.key() != LayoutClassKey && it.key() != LayoutNameKey && it.key() != LayoutPropertiesKey && it.key() != LayoutChildrenKey)
                fail(result.place, QStringLiteral("unknown key \"%1\"").arg(it.key()));
        }
        const QString key = result.name.toCaseFolded();
        const auto used = m_names.constFind(key);
        if (used != m_names.constEnd())
            fail(result.place, QStringLiteral("duplicate name: %1 is already used").arg(*used));
        m_names.insert(key, result.name);
        return result;
    }

    void readRoot(const QJsonObject &json)
    {
        const Header root = header(json, QStringLiteral("the top-level component"));
        if (root.className != layoutClassName(m_root))
            fail(root.place, QStringLiteral("the layout is for a %1, but the form is a %2").arg(root.className, layoutClassName(m_root)));
        m_root->setObjectName(root.name);
        readContents(m_root, json, root.place);
    }

    void readContents(QObject *component, const QJsonObject &json, const QString &place)
    {
        if (json.contains(LayoutPropertiesKey)) {
            const QJsonValue properties = json.value(LayoutPropertiesKey);
            if (!properties.isObject())
                fail(place, QStringLiteral("expected an object for \"properties\", not %1").arg(jsonTypeName(properties)));
            readProperties(component, properties.toObject(), place);
        }
        if (json.contains(LayoutChildrenKey)) {
            const QJsonValue children = json.value(LayoutChildrenKey);
            if (!children.isArray())
                fail(place, QStringLiteral("expected an array for \"children\", not %1").arg(jsonTypeName(children)));
            const QJsonArray list = children.toArray();
            for (qsizetype i = 0; i < list.size(); ++i) {
                const QString childPlace = QStringLiteral("child %1 of %2").arg(i + 1).arg(place);
                if (!list.at(i).isObject())
                    fail(childPlace, QStringLiteral("expected a component object, not %1").arg(jsonTypeName(list.at(i))));
                readChild(component, list.at(i).toObject(), childPlace);
            }
        }
    }

    void readChild(QObject *parent, const QJsonObject &json, const QString &anonymousPlace)
    {
        const Header child = header(json, anonymousPlace);
        if (!ClassRegistry::isRegistered(child.className))
            fail(child.place, QStringLiteral("unknown class %1").arg(child.className));
        QObject *component = ClassRegistry::create(child.className);
        if (!component)
            fail(child.place, QStringLiteral("the class %1 created no component").arg(child.className));
        component->setObjectName(child.name);
        setLoading(component, true);
        // A form read for designing has its components designed from the start, so their
        // setters already behave as they do in a designer.
        if (isDesigning(m_root))
            setDesigning(component, true);
        try {
            attach(parent, component, child.place);
        } catch (...) {
            if (component->parent())
                m_created.append(component);
            else
                delete component;
            throw;
        }
        m_created.append(component);
        // Properties only now, so positions are taken relative to the parent.
        readContents(component, json, child.place);
    }

    void attach(QObject *parent, QObject *child, const QString &place) const
    {
        if (auto *container = dynamic_cast<LayoutContainer *>(parent)) {
            container->addLayoutChild(child);
        } else if (child->isWidgetType()) {
            if (!parent->isWidgetType())
                fail(place, QStringLiteral("a control cannot be placed on %1, which is not a control").arg(parent->objectName()));
            static_cast<QWidget *>(child)->setParent(static_cast<QWidget *>(parent));
        } else {
            child->setParent(parent);
        }
    }

    void readProperties(QObject *component, const QJsonObject &json, const QString &place)
    {
        const QMetaObject *meta = component->metaObject();
        // Only the properties the file names are visited: a class publishes a few dozen, a
        // component sets a few, and a layout may hold a thousand components. The index Qt
        // finds for a name is its most derived declaration's, the one that is published.
        QVarLengthArray<std::pair<int, QJsonValue>, 16> named;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const int index = meta->indexOfProperty(it.key().toUtf8().constData());
            if (index < 0 || !isPublishedProperty(meta->property(index)))
                fail(QStringLiteral("%1, property %2").arg(place, it.key()), QStringLiteral("unknown property"));
            named.append({index, it.value()});
        }
        // In declaration order, base class first, whatever order the file has: setters may
        // depend on each other, and JSON objects keep no order anyway.
        std::sort(named.begin(), named.end(), [](const auto &one, const auto &other) { return one.first < other.first; });
        for (const auto &[index, value] : named)
            readProperty(component, meta->property(index), value, place);
    }

    // componentPlace names the component; the property's own place is written out only for
    // a message or a reference.
    void readProperty(QObject *component, const QMetaProperty &property, const QJsonValue &json, const QString &componentPlace)
    {
        try {
            const LayoutValueKind kind = layoutValueKind(property);
            if (kind == LayoutValueKind::Picture) {
                auto *picture = qobject_cast<Picture *>(property.read(component).value<QObject *>());
                if (!picture)
                    failHere(QStringLiteral("the component has no picture"));
                readLayoutPicture(*picture, json, m_baseDirectory);
                return;
            }
            if (kind == LayoutValueKind::Unsupported)
                failHere(QStringLiteral("properties of type %1 cannot be read from a layout").arg(QString::fromLatin1(property.typeName())));
            if (!property.isWritable())
                failHere(QStringLiteral("the property is read-only"));
            if (kind == LayoutValueKind::Reference) {
                if (!json.isString() || json.toString().isEmpty())
                    failHere(QStringLiteral("expected the name of a component, not %1").arg(jsonTypeName(json)));
                m_references.append({component, property, json.toString(), propertyPlace(componentPlace, property)});
                return;
            }
            QVariant value = kind == LayoutValueKind::Event ? eventValue(property, json) : plainValueFromJson(property, json);
            if (kind == LayoutValueKind::String || kind == LayoutValueKind::StringList)
                value = translated(component, property, value);
            if (!property.write(component, value))
                failHere(QStringLiteral("the component does not take the value"));
        } catch (const ToolkitError &error) {
            fail(propertyPlace(componentPlace, property), error.message());
        }
    }

    // A text the user sees, in the language the program runs in; a designer edits the texts
    // as they are written.
    QVariant translated(const QObject *component, const QMetaProperty &property, const QVariant &value) const
    {
        if (isDesigning(m_root) || !isTranslatedText(component->metaObject(), property))
            return value;
        const QString formClass = className(m_root);
        if (value.typeId() == QMetaType::QStringList) {
            QStringList lines = value.toStringList();
            for (QString &line : lines)
                line = translatedLayoutText(formClass, line);
            return lines;
        }
        return translatedLayoutText(formClass, value.toString());
    }

    QVariant eventValue(const QMetaProperty &property, const QJsonValue &json) const
    {
        if (!json.isString() || json.toString().isEmpty())
            failHere(QStringLiteral("expected the name of a handler, not %1").arg(jsonTypeName(json)));
        const EventTypes::Kind *event = EventTypes::find(property.metaType());
        const QByteArray handler = json.toString().toUtf8();
        // The form's code does not run while it is designed: its events keep the handlers'
        // names, whether or not the form being designed has such handlers.
        if (isDesigning(m_root))
            return event->named(handler);
        const QString problem = event->bindingProblem(m_root, handler);
        if (!problem.isEmpty())
            failHere(problem);
        return event->bind(m_root, handler);
    }

    void resolveReferences()
    {
        // Every component of the file exists now: one index by name serves all references, so a
        // board of many highlights does not search the whole tree once for each of them.
        QHash<QString, QObject *> byName;
        const auto all = m_root->findChildren<QObject *>();
        for (QObject *object : all) {
            const QString key = object->objectName().toCaseFolded();
            // The first of a name wins, as a search through the tree finds it.
            if (!key.isEmpty() && !byName.contains(key))
                byName.insert(key, object);
        }
        for (const PendingReference &reference : std::as_const(m_references)) {
            if (!reference.owner)
                continue;
            QObject *target = reference.target.compare(m_root->objectName(), Qt::CaseInsensitive) == 0
                ? m_root
                : byName.value(reference.target.toCaseFolded());
            if (!target)
                fail(reference.place, QStringLiteral("dangling reference to %1").arg(reference.target));
            const QMetaType type = reference.property.metaType();
            if (!target->metaObject()->inherits(type.metaObject()))
                fail(reference.place, QStringLiteral("%1 is a %2, not a %3")
                                          .arg(target->objectName(), className(target),
                                               QString::fromLatin1(type.metaObject()->className())));
            // moc requires QObject to be the first base, so the pointer needs no adjustment.
            const QVariant value(type, &target);
            // A form being designed takes the layout as it is, a reference that breaks a rule of
            // its component included, so that the designer can show it and offer the mend; the
            // checking setter would refuse it with a message box.
            if (isDesigning(m_root) && assignUnchecked(reference.owner, reference.property, value))
                continue;
            if (!reference.property.write(reference.owner, value))
                fail(reference.place, QStringLiteral("the component does not take %1").arg(reference.target));
        }
    }

    void endLoading()
    {
        setLoading(m_root, false);
        for (const QPointer<QObject> &component : std::as_const(m_created))
            setLoading(component, false);
    }

    void callLoaded()
    {
        // The form's own loaded() is the form's code, which does not run while it is designed.
        QList<QPointer<QObject>> components;
        if (!isDesigning(m_root))
            components.append(m_root);
        components.append(m_created);
        for (const QPointer<QObject> &component : std::as_const(components)) {
            if (!component)
                continue;
            const QMetaObject *meta = component->metaObject();
            const int index = meta->indexOfMethod("loaded()");
            if (index >= 0)
                meta->method(index).invoke(component, Qt::DirectConnection);
        }
    }

    QObject *m_root;
    QString m_source;
    QString m_baseDirectory;
    QList<QPointer<QObject>> m_created;
    QHash<QString, QString> m_names; // case-folded name -> the name as first written
    QList<PendingReference> m_references;
};

} // namespace

void LayoutReader::readFile(QObject *root, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError(QStringLiteral("%1: cannot read the layout: %2").arg(path, file.errorString()));
    read(root, file.readAll(), path, QFileInfo(path).absolutePath());
}

void LayoutReader::read(QObject *root, const QByteArray &json, const QString &sourceName, const QString &baseDirectory)
{
    if (!root)
        throw LayoutError(QStringLiteral("%1: there is no form to read the layout into").arg(sourceName));
    ReadSession(root, sourceName, baseDirectory).read(json);
}

} // namespace tk
