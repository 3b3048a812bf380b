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
#include <numeric>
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

// The key a name is compared by: the name as toCaseFolded() makes it. Names are nearly always
// ASCII, where folding only lowers A to Z; that is done here without Qt's general tables.
QString nameKey(const QString &name)
{
    const QChar *begin = name.constData();
    const QChar *end = begin + name.size();
    bool hasUpper = false;
    for (const QChar *c = begin; c != end; ++c) {
        const char16_t u = c->unicode();
        if (u >= 0x80)
            return name.toCaseFolded();
        hasUpper = hasUpper || (u >= u'A' && u <= u'Z');
    }
    if (!hasUpper)
        return name;
    QString key(name.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(key.data());
    for (const QChar *c = begin; c != end; ++c, ++out) {
        const char16_t u = c->unicode();
        *out = (u >= u'A' && u <= u'Z') ? char16_t(u + (u'a' - u'A')) : u;
    }
    return key;
}

class ReadSession
{
public:
    ReadSession(QObject *root, const QString &sourceName, const QString &baseDirectory)
        : m_root(root)
        , m_formClass(className(root))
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
    // A component's place in messages is written out only for a message: a layout may hold a
    // thousand components and most layouts have no error.
    struct Header
    {
        QString className;
        QString name;
        // What the component object holds besides its class and name.
        QJsonValue properties = QJsonValue::Undefined;
        QJsonValue children = QJsonValue::Undefined;
        QString place() const { return componentPlace(name, className); }
    };

    struct PendingReference
    {
        QPointer<QObject> owner;
        QMetaProperty property;
        QString target;
        QString ownerName;
        QString ownerClass;
        QString place() const { return propertyPlace(componentPlace(ownerName, ownerClass), property); }
    };

    // What the reader needs of a property a file names, found once per class and name: the
    // same few names come back for every component of a class.
    struct PropertyEntry
    {
        int index = -1; // -1: no published property of that name
        QMetaProperty property;
        LayoutValueKind kind = LayoutValueKind::Unsupported;
        bool translated = false;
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
    // anonymousPlace() names the object in a message while it has no name.
    template<class AnonymousPlace>
    Header header(const QJsonObject &json, const AnonymousPlace &anonymousPlace)
    {
        // One walk over the keys finds the four a component may have.
        QJsonValue name = QJsonValue::Undefined;
        QJsonValue classValue = QJsonValue::Undefined;
        Header result;
        QString unknownKey;
        bool hasUnknownKey = false;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const QString key = it.key();
            if (key == LayoutNameKey)
                name = it.value();
            else if (key == LayoutClassKey)
                classValue = it.value();
            else if (key == LayoutPropertiesKey)
                result.properties = it.value();
            else if (key == LayoutChildrenKey)
                result.children = it.value();
            else if (!hasUnknownKey) {
                hasUnknownKey = true;
                unknownKey = key;
            }
        }
        result.name = name.toString();
        if (!name.isString() || result.name.isEmpty())
            fail(anonymousPlace(), requiredStringProblem(LayoutNameKey, name));
        result.className = classValue.toString();
        if (!classValue.isString() || result.className.isEmpty())
            fail(QStringLiteral("component %1").arg(result.name), requiredStringProblem(LayoutClassKey, classValue));
        if (hasUnknownKey)
            fail(result.place(), QStringLiteral("unknown key \"%1\"").arg(unknownKey));
        const QString key = nameKey(result.name);
        const auto used = m_names.constFind(key);
        if (used != m_names.constEnd())
            fail(result.place(), QStringLiteral("duplicate name: %1 is already used").arg(*used));
        m_names.insert(key, result.name);
        return result;
    }

    void readRoot(const QJsonObject &json)
    {
        const Header root = header(json, [] { return QStringLiteral("the top-level component"); });
        if (root.className != layoutClassName(m_root))
            fail(root.place(), QStringLiteral("the layout is for a %1, but the form is a %2").arg(root.className, layoutClassName(m_root)));
        m_root->setObjectName(root.name);
        readContents(m_root, root);
    }

    void readContents(QObject *component, const Header &header)
    {
        if (!header.properties.isUndefined()) {
            if (!header.properties.isObject())
                fail(header.place(), QStringLiteral("expected an object for \"properties\", not %1").arg(jsonTypeName(header.properties)));
            readProperties(component, header.properties.toObject(), header);
        }
        if (!header.children.isUndefined()) {
            if (!header.children.isArray())
                fail(header.place(), QStringLiteral("expected an array for \"children\", not %1").arg(jsonTypeName(header.children)));
            const QJsonArray list = header.children.toArray();
            // Asked once for all children: a board holds a thousand.
            auto *container = dynamic_cast<LayoutContainer *>(component);
            for (qsizetype i = 0; i < list.size(); ++i) {
                const auto childPlace = [&header, i] { return QStringLiteral("child %1 of %2").arg(i + 1).arg(header.place()); };
                const QJsonValue item = list.at(i);
                if (!item.isObject())
                    fail(childPlace(), QStringLiteral("expected a component object, not %1").arg(jsonTypeName(item)));
                readChild(component, container, item.toObject(), childPlace);
            }
        }
    }

    template<class AnonymousPlace>
    void readChild(QObject *parent, LayoutContainer *container, const QJsonObject &json, const AnonymousPlace &anonymousPlace)
    {
        const Header child = header(json, anonymousPlace);
        const QMetaObject *meta = ClassRegistry::metaObject(child.className);
        if (!meta)
            fail(child.place(), QStringLiteral("unknown class %1").arg(child.className));
        // Made where it goes, never parentless first: a parentless control is a window until
        // it is placed, which costs Qt a window's data and the placing a reparenting.
        const bool control = meta->inherits(&QWidget::staticMetaObject);
        QObject *holder = parent;
        if (container) {
            holder = container->layoutChildParent(*meta);
            if (control && holder && !holder->isWidgetType())
                holder = nullptr;
        } else if (control && !parent->isWidgetType()) {
            fail(child.place(), QStringLiteral("a control cannot be placed on %1, which is not a control").arg(parent->objectName()));
        }
        QObject *component = ClassRegistry::create(child.className, holder);
        if (!component)
            fail(child.place(), QStringLiteral("the class %1 created no component").arg(child.className));
        component->setObjectName(child.name);
        setLoading(component, true);
        // A form read for designing has its components designed from the start, so their
        // setters already behave as they do in a designer.
        if (isDesigning(m_root))
            setDesigning(component, true);
        if (container) {
            try {
                container->addLayoutChild(component);
            } catch (...) {
                if (component->parent())
                    m_created.append(component);
                else
                    delete component;
                throw;
            }
            // A container takes only the children it can hold (a menu its items); one it left
            // alone would be lost with the layout's content of it.
            if (!component->parent()) {
                delete component;
                fail(child.place(), QStringLiteral("a %1 cannot be placed in %2").arg(child.className, parent->objectName()));
            }
        }
        m_created.append(component);
        // Properties only now, so positions are taken relative to the parent.
        readContents(component, child);
    }

    // The entry for a name the file gives a property of a component of class meta.
    const PropertyEntry &propertyEntry(const QMetaObject *meta, const QString &name)
    {
        QHash<QString, PropertyEntry> &ofClass = m_properties[meta];
        const auto known = ofClass.constFind(name);
        if (known != ofClass.constEnd())
            return *known;
        PropertyEntry entry;
        // The index Qt finds for a name is its most derived declaration's, the one that is
        // published.
        const int index = meta->indexOfProperty(name.toUtf8().constData());
        if (index >= 0 && isPublishedProperty(meta->property(index))) {
            entry.index = index;
            entry.property = meta->property(index);
            entry.kind = layoutValueKind(entry.property);
            entry.translated = (entry.kind == LayoutValueKind::String || entry.kind == LayoutValueKind::StringList)
                && isTranslatedText(meta, entry.property);
        }
        return *ofClass.insert(name, entry);
    }

    void readProperties(QObject *component, const QJsonObject &json, const Header &header)
    {
        const QMetaObject *meta = component->metaObject();
        // Only the properties the file names are visited: a class publishes a few dozen, a
        // component sets a few, and a layout may hold a thousand components.
        // Entries are copied: the cache may grow while they are gathered.
        QVarLengthArray<std::pair<PropertyEntry, QJsonValue>, 16> named;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const QString key = it.key();
            const PropertyEntry &entry = propertyEntry(meta, key);
            if (entry.index < 0)
                fail(QStringLiteral("%1, property %2").arg(header.place(), key), QStringLiteral("unknown property"));
            named.append({entry, it.value()});
        }
        // In declaration order, base class first, whatever order the file has: setters may
        // depend on each other, and JSON objects keep no order anyway.
        // Their places in the list are sorted, not the entries: moving those costs more.
        QVarLengthArray<int, 16> order(named.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&named](int one, int other) { return named[one].first.index < named[other].first.index; });
        for (const int at : order)
            readProperty(component, named[at].first, named[at].second, header);
    }

    // header names the component; the property's own place is written out only for a message.
    void readProperty(QObject *component, const PropertyEntry &entry, const QJsonValue &json, const Header &header)
    {
        const QMetaProperty &property = entry.property;
        try {
            const LayoutValueKind kind = entry.kind;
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
                m_references.append({component, property, json.toString(), header.name, header.className});
                return;
            }
            QVariant value = kind == LayoutValueKind::Event ? eventValue(property, json) : plainValueFromJson(property, json, kind);
            if (kind == LayoutValueKind::String || kind == LayoutValueKind::StringList)
                value = translated(entry, value);
            if (!property.write(component, value))
                failHere(QStringLiteral("the component does not take the value"));
        } catch (const ToolkitError &error) {
            fail(propertyPlace(header.place(), property), error.message());
        }
    }

    // A text the user sees, in the language the program runs in; a designer edits the texts
    // as they are written.
    QVariant translated(const PropertyEntry &entry, const QVariant &value)
    {
        if (isDesigning(m_root) || !entry.translated)
            return value;
        if (value.typeId() == QMetaType::QStringList) {
            QStringList lines = value.toStringList();
            for (QString &line : lines)
                line = translatedText(line);
            return lines;
        }
        return translatedText(value.toString());
    }

    // Looked up once per text: a board repeats its few titles over many highlights, and the
    // translators do not change while a layout is read.
    QString translatedText(const QString &text)
    {
        const auto known = m_translations.constFind(text);
        if (known != m_translations.constEnd())
            return *known;
        return *m_translations.insert(text, translatedLayoutText(m_formClass, text));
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
            const QString key = nameKey(object->objectName());
            // The first of a name wins, as a search through the tree finds it.
            if (!key.isEmpty() && !byName.contains(key))
                byName.insert(key, object);
        }
        for (const PendingReference &reference : std::as_const(m_references)) {
            if (!reference.owner)
                continue;
            QObject *target = reference.target.compare(m_root->objectName(), Qt::CaseInsensitive) == 0
                ? m_root
                : byName.value(nameKey(reference.target));
            if (!target)
                fail(reference.place(), QStringLiteral("dangling reference to %1").arg(reference.target));
            const QMetaType type = reference.property.metaType();
            if (!target->metaObject()->inherits(type.metaObject()))
                fail(reference.place(), QStringLiteral("%1 is a %2, not a %3")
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
                fail(reference.place(), QStringLiteral("the component does not take %1").arg(reference.target));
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
        // Looked up once per class: a layout may hold a thousand components of a few classes.
        QHash<const QMetaObject *, int> loadedIndex;
        for (const QPointer<QObject> &component : std::as_const(components)) {
            if (!component)
                continue;
            const QMetaObject *meta = component->metaObject();
            auto known = loadedIndex.constFind(meta);
            if (known == loadedIndex.constEnd())
                known = loadedIndex.insert(meta, meta->indexOfMethod("loaded()"));
            const int index = *known;
            if (index >= 0)
                meta->method(index).invoke(component, Qt::DirectConnection);
        }
    }

    QObject *m_root;
    QString m_formClass; // the context of the form's translated texts
    QString m_source;
    QString m_baseDirectory;
    QList<QPointer<QObject>> m_created;
    QHash<QString, QString> m_names; // case-folded name -> the name as first written
    QList<PendingReference> m_references;
    QHash<const QMetaObject *, QHash<QString, PropertyEntry>> m_properties;
    QHash<QString, QString> m_translations; // text as written -> in the program's language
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
