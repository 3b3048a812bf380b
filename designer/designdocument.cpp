#include "designdocument.h"

#include "designer/addcomponentscommand.h"
#include "designer/componentfactory.h"
#include "designer/formedits.h"
#include "designer/propertychangecommand.h"
#include "designer/removecomponentscommand.h"
#include "designer/renamecommand.h"
#include "designer/reordercommand.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/radiopanel.h"
#include "setupctrls/setupform.h"
#include "toolkit/layout/classregistry.h"
#include "toolkit/componentnames.h"
#include "toolkit/componentstate.h"
#include "toolkit/designmode.h"
#include "toolkit/layout/editableproperties.h"
#include "toolkit/layout/layoutclass.h"
#include "toolkit/layout/layoutkeys.h"
#include "toolkit/layoutmainwindow.h"
#include "toolkit/layout/layoutreader.h"
#include "toolkit/layout/layoutformatting.h"
#include "toolkit/layout/layoutvalues.h"
#include "toolkit/layout/layoutwriter.h"
#include "toolkit/picture.h"
#include "toolkit/toolkiterror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSaveFile>

// The MIME type for the data that copy() produces and paste() reads.
const QString DesignDocument::ClipboardType = QStringLiteral("application/x-setupdesigner-components");

namespace {

// The class the layout's top-level object names; the reader itself reports a layout that
// names none.
QString namedClass(const QByteArray &text)
{
    const QJsonValue named = QJsonDocument::fromJson(text).object().value(tk::LayoutClassKey);
    // TSetupForm is used when the text is not a JSON object or its class key is not a string.
    return named.isString() ? named.toString() : QStringLiteral("TSetupForm");
}

// A picture the layout names that cannot be read: where it was, and what it said.
struct UnreadablePicture
{
    QString component;
    QString property;
    QJsonValue stored;
    QString reason;
};

// Takes the pictures that cannot be read out of a layout's component tree, so that the rest of
// it can be read: a layout with a missing photograph must open to be repaired.
bool dropUnreadablePictures(QJsonObject &node, const QMetaObject *rootMeta, const QString &directory,
                            QList<UnreadablePicture> &dropped)
{
    bool changed = false;
    // The root uses the meta object it is given, and children look theirs up by class name. An
    // unknown class leaves its own properties as they are, but its children are still scanned.
    const QMetaObject *meta = rootMeta ? rootMeta : tk::ClassRegistry::metaObject(node.value(tk::LayoutClassKey).toString());
    QJsonObject properties = node.value(tk::LayoutPropertiesKey).toObject();
    if (meta) {
        // keys() returns a list taken before the loop, so removing entries from properties inside
        // it does not disturb the iteration.
        for (const QString &key : properties.keys()) {
            const int index = meta->indexOfProperty(key.toLatin1().constData());
            if (index < 0 || tk::layoutValueKind(meta->property(index)) != tk::LayoutValueKind::Picture)
                continue;
            tk::Picture probe;
            // Reads into a throwaway probe only to find out whether reading throws; the layout
            // itself is read later.
            try {
                tk::readLayoutPicture(probe, properties.value(key), directory);
            } catch (const tk::ToolkitError &error) {
                // Keeps the node's name, the property, the stored value and the reader's message,
                // so that open can report the picture and keep the reference.
                dropped.append({node.value(tk::LayoutNameKey).toString(), key, properties.value(key), error.message()});
                properties.remove(key);
                changed = true;
            }
        }
    }
    QJsonArray children = node.value(tk::LayoutChildrenKey).toArray();
    bool childrenChanged = false;
    // toObject returns a copy, so each child is edited in its copy and written back only when
    // something in it changed.
    for (qsizetype i = 0; i < children.size(); ++i) {
        QJsonObject child = children.at(i).toObject();
        if (dropUnreadablePictures(child, nullptr, directory, dropped)) {
            children.replace(i, child);
            childrenChanged = true;
        }
    }
    // Only changed parts are written back; the result tells the caller whether the text must be
    // serialised again.
    if (changed)
        node.insert(tk::LayoutPropertiesKey, properties);
    if (childrenChanged)
        node.insert(tk::LayoutChildrenKey, children);
    return changed || childrenChanged;
}

tk::LayoutNode *findNode(tk::LayoutNode &node, const QString &name)
{
    // Depth first, by exact name; the first match wins, and null means no node has that name.
    if (node.name == name)
        return &node;
    for (tk::LayoutNode &child : node.children) {
        if (tk::LayoutNode *found = findNode(child, name))
            return found;
    }
    return nullptr;
}

// Puts a stored value into a node's properties at its place in the declaration order.
void insertInOrder(tk::LayoutNode &node, const QMetaObject *meta, const QString &key, const QJsonValue &value)
{
    const QList<QMetaProperty> declared = tk::publishedProperties(meta);
    // A property's rank is its index in declaration order; a name not declared ranks after every
    // declared one.
    const auto rank = [&declared](const QString &name) {
        for (qsizetype i = 0; i < declared.size(); ++i) {
            if (QLatin1String(declared.at(i).name()) == name)
                return i;
        }
        return declared.size();
    };
    auto at = node.properties.begin();
    // Stops at the first property that does not rank lower: with A and C stored and B declared
    // between them, B goes in front of C.
    while (at != node.properties.end() && rank(at->first) < rank(key))
        ++at;
    node.properties.insert(at, {key, value});
}

tk::Picture *pictureOf(QObject *component, const QByteArray &property)
{
    // Null when there is no component or no such property, or when the property's value is not a
    // tk::Picture.
    const int index = component ? component->metaObject()->indexOfProperty(property.constData()) : -1;
    if (index < 0)
        return nullptr;
    return qobject_cast<tk::Picture *>(component->metaObject()->property(index).read(component).value<QObject *>());
}

QString stemOf(const QString &name)
{
    QString stem = name;
    // For example, "Button12" gives "Button", and "42" is stripped to nothing and gives
    // "Component".
    while (!stem.isEmpty() && stem.back().isDigit())
        stem.chop(1);
    return stem.isEmpty() ? QStringLiteral("Component") : stem;
}

// The first component of a form class in a stored component, itself or one inside it; empty
// when there is none.
QJsonObject formIn(const QJsonObject &node)
{
    const QMetaObject *meta = tk::ClassRegistry::metaObject(node.value(tk::LayoutClassKey).toString());
    // inherits also matches the class itself; the search is depth first and returns the first form
    // found.
    if (meta && meta->inherits(&tk::LayoutMainWindow::staticMetaObject))
        return node;
    for (const QJsonValue &child : node.value(tk::LayoutChildrenKey).toArray()) {
        if (const QJsonObject form = formIn(child.toObject()); !form.isEmpty())
            return form;
    }
    return {};
}

bool isOnBoard(const QObject *component)
{
    // Only the immediate parent is tested, so a component nested inside something that sits on the
    // board does not count.
    return component && tk::isExactClass(component->parent(), "TBoardImage");
}

} // namespace

DesignDocument::DesignDocument(QString path, QByteArray text)
    : m_path(std::move(path))
    , m_baseText(std::move(text))
    , m_keeping(std::make_unique<QWidget>())
{
    // Every view-state change is announced as structural, so views such as the component tree
    // rebuild.
    connect(&m_view, &DesignViewState::changed, this, [this] { changed(Change::Structure); });
}

std::unique_ptr<DesignDocument> DesignDocument::open(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw tk::LayoutError(tr("%1: cannot read the layout: %2").arg(path, file.errorString()));
    const QByteArray text = file.readAll();
    const QString directory = QFileInfo(path).absolutePath();
    // The original bytes become the baseline text, even when a cleaned copy is what gets read.
    std::unique_ptr<DesignDocument> document(new DesignDocument(QFileInfo(path).absoluteFilePath(), text));
    auto form = std::make_unique<TSetupForm>(nullptr);
    // The class name the layout gives is set before reading; TSetupForm is the object actually
    // made, whatever the layout names.
    tk::setLayoutClassName(form.get(), namedClass(text));
    tk::setDesigning(form.get(), true);

    QByteArray readable = text;
    QList<UnreadablePicture> unreadable;
    QJsonDocument json = QJsonDocument::fromJson(text);
    // Text that is not a JSON object is passed on unchanged, and the reader reports it.
    if (json.isObject()) {
        QJsonObject root = json.object();
        // Only when something was dropped is the JSON serialised again; otherwise the reader gets
        // the file's own bytes.
        if (dropUnreadablePictures(root, form->metaObject(), directory, unreadable))
            readable = QJsonDocument(root).toJson();
    }
    // If the reader throws, both unique_ptrs delete what they hold, so a failed open leaves
    // nothing behind.
    tk::LayoutReader::read(form.get(), readable, path, directory);
    for (const UnreadablePicture &picture : std::as_const(unreadable)) {
        // The form's name is compared ignoring case; other names go through findComponent and may
        // yield null.
        QObject *component = picture.component.compare(form->objectName(), Qt::CaseInsensitive) == 0
            ? form.get()
            : tk::findComponent(form.get(), picture.component);
        document->m_brokenPictures.append({component, picture.property, picture.stored});
        document->m_problems.append(tr("The picture of %1 (%2) cannot be read: %3\n\nIt is left empty. Choose a picture for "
                                       "it to repair the layout; until then, saving keeps the reference the layout has.")
                                        .arg(picture.component, picture.property, picture.reason));
    }
    // From here the document owns the form, and the destructor deletes it.
    document->m_form = form.release();
    document->m_view.watchFirstPaints(document->m_form);
    // The names as they stand at opening become the baseline that textWithNamesNow compares
    // against.
    document->rememberNames();
    return document;
}

DesignDocument::~DesignDocument()
{
    // The commands first: they let go of what they keep. Then the form, then the keeping.
    m_undo.clear();
    delete m_form.data();
}

tk::LayoutMainWindow *DesignDocument::form() const
{
    return m_form;
}

QString DesignDocument::layoutClass() const
{
    return tk::layoutClassName(m_form);
}

void DesignDocument::changed(Change change)
{
    // The signal's flag is true for a structural change and false for a change of values only.
    emit edited(change == Change::Structure);
}

void DesignDocument::rememberNames()
{
    m_baseNames.clear();
    // Pairs each component with its name at the last open or save.
    for (QObject *component : formedits::layoutComponents(m_form))
        m_baseNames.append({component, component->objectName()});
}

QByteArray DesignDocument::textWithNamesNow() const
{
    // The text keeper knows a component by its name: a renamed one is given its new name in the
    // earlier text, so that what did not change of it keeps its text.
    QHash<QString, QString> renamed;
    for (const auto &[component, name] : m_baseNames) {
        // A component that has since gone (null) is skipped, and its entry in the text is left as
        // it was.
        if (component && component->objectName() != name)
            renamed.insert(name, component->objectName());
    }
    if (renamed.isEmpty())
        return m_baseText;
    // Matches "name": "X" entries anywhere in the text, but only names made of ASCII letters,
    // digits and underscores.
    static const QRegularExpression nameEntry(QStringLiteral("(\"name\"\\s*:\\s*\")([A-Za-z0-9_]*)(\")"));
    const QString text = QString::fromUtf8(m_baseText);
    QString result;
    qsizetype done = 0;
    // Builds the result piece by piece: the text up to each renamed name, the new name, and then
    // on from its end. If Lamp1 was renamed Lamp2, only that entry changes and every other byte
    // stays.
    for (const QRegularExpressionMatch &match : nameEntry.globalMatch(text)) {
        const auto found = renamed.constFind(match.captured(2));
        if (found == renamed.constEnd())
            continue;
        result += QStringView(text).mid(done, match.capturedStart(2) - done);
        result += *found;
        done = match.capturedEnd(2);
    }
    result += QStringView(text).mid(done);
    return result.toUtf8();
}

QByteArray DesignDocument::layoutText(tk::PictureStorage pictures) const
{
    DesignViewState::WritingLayout writing(m_view);
    tk::LayoutNode root = tk::LayoutWriter::writeNode(m_form, pictures);
    // A picture that could not be read keeps its reference until the user gives it another.
    for (const BrokenPicture &broken : m_brokenPictures) {
        const tk::Picture *picture = pictureOf(broken.component, broken.property.toLatin1());
        // Skips entries whose component has no picture there now, whose picture has since been
        // given a graphic, or whose kept flag a reset cleared.
        if (!picture || picture->hasGraphic() || !*broken.kept)
            continue;
        // Only when the writer wrote nothing for that property; the stored value goes at its
        // declared position, so the property order is unchanged.
        if (tk::LayoutNode *node = findNode(root, broken.component->objectName()); node && node->property(broken.property).isUndefined())
            insertInOrder(*node, broken.component->metaObject(), broken.property, broken.stored);
    }
    // The earlier text, with today's names, is given to the writer as the base against which the
    // new node is laid out.
    return tk::layoutText(root, textWithNamesNow());
}

// Lists the pictures whose file already exists in the directory with other content, or cannot be
// read there. A file that does not exist yet is not listed.
QStringList DesignDocument::picturesEmbeddedIn(const QString &directory) const
{
    QStringList names;
    for (QObject *component : formedits::layoutComponents(m_form)) {
        for (const tk::EditableProperty &editable : tk::editableProperties(component)) {
            if (editable.kind != tk::LayoutValueKind::Picture)
                continue;
            const tk::Picture *picture = pictureOf(component, editable.property.name());
            // A picture without a file name or without data has no file to keep, so it is skipped.
            if (!picture || picture->layoutFileName().isEmpty() || picture->encodedData().isEmpty())
                continue;
            QFile existing(QDir(directory).filePath(picture->layoutFileName()));
            if (existing.exists() && (!existing.open(QIODevice::ReadOnly) || existing.readAll() != picture->encodedData()))
                names.append(picture->layoutFileName());
        }
    }
    return names;
}

QStringList DesignDocument::keepPictureFilesIn(const QString &directory)
{
    QStringList inside;
    for (QObject *component : formedits::layoutComponents(m_form)) {
        for (const tk::EditableProperty &editable : tk::editableProperties(component)) {
            if (editable.kind != tk::LayoutValueKind::Picture)
                continue;
            tk::Picture *picture = pictureOf(component, editable.property.name());
            if (!picture || picture->layoutFileName().isEmpty() || picture->encodedData().isEmpty())
                continue;
            const QString path = QDir(directory).filePath(picture->layoutFileName());
            QFile existing(path);
            // An existing file with different or unreadable content is not overwritten; the
            // picture's file name is cleared instead.
            if (existing.exists()) {
                if (!existing.open(QIODevice::ReadOnly) || existing.readAll() != picture->encodedData())
                    picture->setLayoutFileName(QString());
                continue;
            }
            // A missing file is written through QSaveFile. A short write or a failed commit is
            // reported with its reason, and the picture's file name is cleared.
            QSaveFile copy(path);
            if (!copy.open(QIODevice::WriteOnly) || copy.write(picture->encodedData()) != picture->encodedData().size()
                || !copy.commit()) {
                inside.append(tr("%1 (%2)").arg(picture->layoutFileName(), copy.errorString()));
                picture->setLayoutFileName(QString());
            }
        }
    }
    return inside;
}

QStringList DesignDocument::saveAs(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Picture files come first because this step may clear file names, which changes the text
    // written next.
    const QStringList inside = keepPictureFilesIn(QFileInfo(absolute).absolutePath());
    const QByteArray text = layoutText();
    QSaveFile file(absolute);
    if (!file.open(QIODevice::WriteOnly))
        throw tk::LayoutError(tr("%1: cannot write the layout: %2").arg(absolute, file.errorString()));
    // A short write or a failed commit throws; an uncommitted QSaveFile leaves any existing file
    // untouched.
    if (file.write(text) != text.size() || !file.commit())
        throw tk::LayoutError(tr("%1: cannot write the layout: %2").arg(absolute, file.errorString()));
    // The state moves to the new file only after the write succeeded: path, baseline text and
    // names, and a clean undo stack.
    const bool moved = absolute != m_path;
    m_path = absolute;
    m_baseText = text;
    rememberNames();
    m_undo.setClean();
    if (moved)
        emit filePathChanged();
    return inside;
}

QString DesignDocument::describe(const QList<QObject *> &components, const QByteArray &property) const
{
    // For example "Set Lamp1.Color" for one component, or "Set Color of 3 components" for several.
    if (components.size() == 1)
        return tr("Set %1.%2").arg(components.first()->objectName(), QString::fromLatin1(property));
    return tr("Set %1 of %2 components").arg(QString::fromLatin1(property), QString::number(components.size()));
}

void DesignDocument::setProperty(QObject *component, const QByteArray &property, const QVariant &value)
{
    setProperty(QList<QObject *>{component}, property, value);
}

void DesignDocument::setProperty(const QList<QObject *> &components, const QByteArray &property, const QVariant &value)
{
    QList<QPair<QObject *, QVariant>> values;
    for (QObject *component : components)
        values.append({component, value});
    setValues(values, property, describe(components, property));
}

void DesignDocument::setValues(const QList<QPair<QObject *, QVariant>> &values, const QByteArray &property, const QString &text)
{
    QList<QPair<QObject *, QMetaProperty>> targets;
    QList<QVariant> given;
    for (const auto &[component, value] : values) {
        // Null components and those without the property are skipped silently, and their values
        // are dropped with them.
        const int index = component ? component->metaObject()->indexOfProperty(property.constData()) : -1;
        if (index < 0)
            continue;
        targets.append({component, component->metaObject()->property(index)});
        given.append(value);
        // The value given is the layout's: a control shown only for editing goes back to what
        // the layout has first, and one kept visible after its first paint is its setter's.
        if (property == "Visible")
            m_view.forgetShown(component);
        // Runs for every property, not only Visible: any value given releases the kept-visible
        // state of that component.
        m_view.forgetKeptVisible(component);
    }
    if (targets.isEmpty())
        return;
    // The whole form is snapshotted, so changes that setters make to other properties or
    // components are recorded too.
    const PropertySnapshot before = PropertySnapshot::take(m_form);
    // Used on both the normal and the exception path, so writes made before a setter threw still
    // become an undoable step.
    const auto record = [&] {
        const QList<PropertyChange> changes = before.changesTo(PropertySnapshot::take(m_form));
        if (!changes.isEmpty())
            m_undo.push(new PropertyChangeCommand(this, text, changes));
        else
            // Nothing to undo, but the views show the value as it ended up (a refused one as it was).
            changed(property == "Visible" ? Change::Structure : Change::Values);
    };
    try {
        for (qsizetype i = 0; i < targets.size(); ++i) {
            QObject *component = targets.at(i).first;
            const QMetaProperty &written = targets.at(i).second;
            written.write(component, given.at(i));
            // Each component is painted right after its write, so paint-time rules apply before
            // the next write and before the final snapshot.
            settle(component);
            // A control the layout hid has never painted: shown now, it may hide itself at that
            // first paint, as an info panel does while designed. Being shown is what was asked
            // for, and after that first paint the control keeps it.
            auto *control = qobject_cast<QWidget *>(component);
            // A second write only when Visible was set to true on a control whose setting still
            // reads hidden after the first write.
            if (property == "Visible" && given.at(i).toBool() && control && !formedits::visibleSetting(control)) {
                written.write(component, given.at(i));
                settle(component);
            }
        }
    } catch (...) {
        // Records what changed so far, then rethrows the setter's error to the caller.
        record();
        throw;
    }
    record();
}

QVariant DesignDocument::defaultValue(const QObject *component, const QMetaProperty &property)
{
    // An event resets to an empty value of its type and a reference resets to null. A picture or
    // an unsupported kind gives an invalid value, which callers skip.
    switch (tk::layoutValueKind(property)) {
    case tk::LayoutValueKind::Event:
        return QVariant(property.metaType());
    case tk::LayoutValueKind::Reference:
        return QVariant(property.metaType(), nullptr);
    case tk::LayoutValueKind::Picture:
    case tk::LayoutValueKind::Unsupported:
        return QVariant();
    default:
        break;
    }
    // What a new component of the class starts with, as a form designer resets to; the
    // declared default where the class cannot be made here.
    const std::unique_ptr<QObject> fresh(tk::ClassRegistry::create(QString::fromLatin1(component->metaObject()->className())));
    if (fresh)
        return property.read(fresh.get());
    try {
        // When the declared default cannot be converted, the conversion throws, and the property
        // is left with nothing to reset to.
        if (const auto declared = tk::declaredDefaultJson(component->metaObject(), property))
            return tk::plainValueFromJson(property, *declared);
    } catch (const tk::ToolkitError &) {
        // A declared default that does not fit the property: nothing to reset to.
    }
    return QVariant();
}

void DesignDocument::resetProperty(const QList<QObject *> &components, const QByteArray &property)
{
    QList<QPair<QObject *, QVariant>> values;
    QList<PropertyChangeCommand::PictureContents> pictures;
    for (QObject *component : components) {
        const int index = component ? component->metaObject()->indexOfProperty(property.constData()) : -1;
        if (index < 0)
            continue;
        const QMetaProperty meta = component->metaObject()->property(index);
        // Pictures are not reset through setValues: they are cleared in place and recorded with
        // their contents before and after.
        if (tk::layoutValueKind(meta) == tk::LayoutValueKind::Picture) {
            tk::Picture *picture = pictureOf(component, property);
            if (!picture)
                continue;
            // A picture left empty because the layout's could not be read still has that
            // reference: resetting it drops the reference, which the step gives back on undo.
            std::shared_ptr<bool> unreadableKept;
            for (const BrokenPicture &broken : std::as_const(m_brokenPictures)) {
                // Finds the broken entry for this component and property whose layout reference is
                // still being kept.
                if (broken.component == component && broken.property == QLatin1String(property) && *broken.kept)
                    unreadableKept = broken.kept;
            }
            // An empty picture with no file name and no kept reference has nothing to reset.
            if (!picture->hasGraphic() && picture->layoutFileName().isEmpty() && !unreadableKept)
                continue;
            auto previous = std::make_shared<tk::Picture>();
            previous->assign(*picture);
            // The previous contents are copied; a new empty picture is the after state, and the
            // shared kept flag lets undo restore the reference.
            pictures.append({picture, previous, std::make_shared<tk::Picture>(), unreadableKept});
            continue;
        }
        const QVariant value = defaultValue(component, meta);
        if (value.isValid())
            values.append({component, value});
    }
    const QString text = components.size() == 1
        ? tr("Reset %1.%2").arg(components.first()->objectName(), QString::fromLatin1(property))
        : tr("Reset %1 of %2 components").arg(QString::fromLatin1(property), QString::number(components.size()));
    // When any picture was collected, only pictures are reset in this step, and the method returns
    // before setValues.
    if (!pictures.isEmpty()) {
        const PropertySnapshot before = PropertySnapshot::take(m_form);
        for (const auto &picture : std::as_const(pictures)) {
            picture.picture->clear();
            picture.picture->setLayoutFileName(QString());
        }
        for (QObject *component : components)
            settle(component);
        // Cleared after the pictures are emptied, so layoutText no longer writes the stored
        // reference; the command holds the same flag.
        for (const auto &picture : std::as_const(pictures)) {
            if (picture.unreadableKept)
                *picture.unreadableKept = false;
        }
        // Pushed as already made, so its first redo only tells the views.
        m_undo.push(new PropertyChangeCommand(this, text, before.changesTo(PropertySnapshot::take(m_form)), pictures));
        return;
    }
    if (!values.isEmpty())
        setValues(values, property, text);
}

QSet<QString> DesignDocument::storedProperties(const QObject *component) const
{
    QSet<QString> stored;
    if (!component)
        return stored;
    // Writes the component's node to see which properties the writer stores; a writer error yields
    // an empty set.
    try {
        const tk::LayoutNode node = tk::LayoutWriter::writeNode(component);
        for (const auto &entry : node.properties)
            stored.insert(entry.first);
    } catch (const tk::ToolkitError &) {
        return stored;
    }
    // The layout has it hidden, whatever the desk shows.
    if (m_view.isShownForEditing(component))
        stored.insert(QStringLiteral("Visible"));
    // A broken picture counts as stored for as long as its reference is kept.
    for (const BrokenPicture &broken : m_brokenPictures) {
        if (broken.component == component && *broken.kept)
            stored.insert(broken.property);
    }
    return stored;
}

void DesignDocument::settle(QObject *component)
{
    // Some rules of a designed component apply when it paints (a board image keeps its
    // proportions then): painted now, so that the step records, and the editor shows, the value
    // as the component ends up with it rather than as it was given.
    auto *control = qobject_cast<QWidget *>(component);
    // repaint() paints at once, unlike update(); a control that is not visible is not painted.
    if (control && control->isVisible())
        control->repaint();
}

void DesignDocument::setPicture(QObject *component, const QByteArray &property, const QString &file)
{
    setPicture(QList<QObject *>{component}, property, file);
}

void DesignDocument::setPicture(const QList<QObject *> &components, const QByteArray &property, const QString &file)
{
    // One loaded picture is shared as the after state of every component in the step.
    auto loaded = std::make_shared<tk::Picture>();
    bool isLoaded = false;
    QList<PropertyChangeCommand::PictureContents> pictures;
    QList<QObject *> changedComponents;
    for (QObject *component : components) {
        tk::Picture *picture = pictureOf(component, property);
        if (!picture)
            continue;
        // The file is read only when the first component with a picture property is met, so a call
        // where none has one reads no file.
        if (!isLoaded) {
            loaded->loadFromFile(file);
            // Only the file name is kept, not the directory, so saving looks for the file beside
            // the layout.
            loaded->setLayoutFileName(QFileInfo(file).fileName());
            isLoaded = true;
        }
        // The picture it has already: nothing changes, and there is nothing to undo.
        if (loaded->encodedData() == picture->encodedData() && loaded->layoutFileName() == picture->layoutFileName())
            continue;
        auto previous = std::make_shared<tk::Picture>();
        previous->assign(*picture);
        pictures.append({picture, previous, loaded, nullptr});
        changedComponents.append(component);
    }
    if (pictures.isEmpty())
        return;
    const PropertySnapshot before = PropertySnapshot::take(m_form);
    // Assigned only after the snapshot is taken, so the snapshot holds the values from before.
    for (const auto &picture : std::as_const(pictures))
        picture.picture->assign(*loaded);
    for (QObject *component : std::as_const(changedComponents))
        settle(component);
    m_undo.push(new PropertyChangeCommand(this, describe(changedComponents, property), before.changesTo(PropertySnapshot::take(m_form)),
                                          pictures));
}

QString DesignDocument::rename(QObject *component, const QString &name)
{
    // An empty string means no error; a null component or an unchanged name pushes nothing.
    if (!component || name == component->objectName())
        return QString();
    if (!formedits::isIdentifier(name))
        return tr("%1 is not a valid component name.").arg(name);
    // The form's name is compared ignoring case; other names are looked up with findComponent. The
    // component may keep its own name in another case.
    const QObject *other = name.compare(m_form->objectName(), Qt::CaseInsensitive) == 0
        ? m_form.data()
        : tk::findComponent(m_form, name);
    if (other && other != component)
        return tr("A component named %1 already exists.").arg(name);
    const QString before = component->objectName();
    // Renamed first and then recorded with the old name, by the same made-then-recorded rule.
    component->setObjectName(name);
    m_undo.push(new RenameCommand(this, component, before));
    return QString();
}

void DesignDocument::moved(const QList<BoundsChange> &changes, int gesture, const QString &text)
{
    QList<BoundsChange> real;
    for (BoundsChange change : changes) {
        // A size change is painted and its after geometry is taken as the control ended up; a pure
        // move keeps the given after.
        if (change.control && change.before.size() != change.after.size()) {
            settle(change.control);
            change.after = change.control->geometry();
        }
        // Changes with no real difference are dropped, and nothing is pushed if none is left; the
        // gesture number lets one drag merge.
        if (change.control && change.before != change.after)
            real.append(change);
    }
    if (real.isEmpty())
        return;
    m_undo.push(new GeometryCommand(this, real, gesture, text));
}

void DesignDocument::add(QObject *component, QObject *parent, const QString &text)
{
    if (!component || !parent)
        return;
    // The designing flag is set on the whole subtree; the component then moves from keeping to its
    // parent.
    tk::setDesigningTree(component, true);
    formedits::detach(component, keeping());
    formedits::attach(component, parent);
    m_undo.push(new AddComponentsCommand(this, {component}, text));
    // The added component becomes the selection.
    m_selection.set({component});
}

QList<QObject *> DesignDocument::removable(const QList<QObject *> &components) const
{
    QList<QObject *> result;
    for (QObject *component : components) {
        auto *control = qobject_cast<QWidget *>(component);
        // Only widgets count, and not the form, a menu bar, or a widget that isn't a layout
        // component. A component also counts only when layoutComponentAt maps it to itself.
        if (!control || component == m_form || qobject_cast<QMenuBar *>(control) || !formedits::isLayoutComponent(control)
            || formedits::layoutComponentAt(control, m_form) != control)
            continue;
        bool inside = false;
        // A component with a listed ancestor is dropped, since removing the ancestor takes it
        // along: with a panel and its button, only the panel remains.
        for (QObject *up = component->parent(); up && !inside; up = up->parent())
            inside = components.contains(up);
        if (!inside)
            result.append(component);
    }
    return result;
}

void DesignDocument::remove(const QList<QObject *> &components)
{
    const QList<QObject *> removed = removable(components);
    if (removed.isEmpty())
        return;
    const QString text = removed.size() == 1 ? tr("Delete %1").arg(removed.first()->objectName())
                                             : tr("Delete %1 components").arg(removed.size());
    // The removal is made here and handed to the command, which records it as done.
    RemoveComponentsCommand::Removal removal = RemoveComponentsCommand::remove(this, removed);
    m_undo.push(new RemoveComponentsCommand(this, std::move(removal), text));
}

void DesignDocument::bringToFront(const QList<QObject *> &components)
{
    reorder(components, true);
}

void DesignDocument::sendToBack(const QList<QObject *> &components)
{
    reorder(components, false);
}

void DesignDocument::reorder(const QList<QObject *> &components, bool toFront)
{
    const QList<QObject *> controls = removable(components);
    QList<QWidget *> parents;
    for (QObject *component : controls) {
        // removable only returns widgets, so the cast holds; each parent is recorded once.
        QWidget *parent = static_cast<QWidget *>(component)->parentWidget();
        if (parent && !parents.contains(parent))
            parents.append(parent);
    }
    QList<ReorderCommand::Order> before;
    for (QWidget *parent : std::as_const(parents))
        before.append(ReorderCommand::orderOf(parent));
    // In their present order, so that several moved together keep theirs among themselves.
    for (const ReorderCommand::Order &order : std::as_const(before)) {
        // Raising in the present order and lowering in reverse keeps the moved controls in the
        // same order among themselves.
        if (toFront) {
            for (const QPointer<QWidget> &control : order) {
                if (controls.contains(control.data()))
                    control->raise();
            }
        } else {
            for (qsizetype i = order.size(); i-- > 0;) {
                if (controls.contains(order.at(i).data()))
                    order.at(i)->lower();
            }
        }
    }
    QList<ReorderCommand::Order> after;
    for (QWidget *parent : std::as_const(parents))
        after.append(ReorderCommand::orderOf(parent));
    // When nothing moved, for example when the controls were already at the front, no step is
    // pushed.
    if (after == before)
        return;
    QString text;
    if (controls.size() == 1)
        text = toFront ? tr("Bring %1 to front").arg(controls.first()->objectName()) : tr("Send %1 to back").arg(controls.first()->objectName());
    else
        text = toFront ? tr("Bring %1 components to front").arg(controls.size())
                       : tr("Send %1 components to back").arg(controls.size());
    m_undo.push(new ReorderCommand(this, before, after, text));
}

void DesignDocument::assignPanel(const QList<QObject *> &members, QObject *panel, const QString &text)
{
    // Silently: the setter would ask about each linked member, and the group moves as one.
    const PropertySnapshot before = PropertySnapshot::take(m_form);
    for (QObject *member : members) {
        const int index = member->metaObject()->indexOfProperty("RadioPanel");
        // A member without a RadioPanel property is skipped. The value is built with the
        // property's own meta type around the pointer.
        if (index >= 0)
            formedits::writeSilently(member, "RadioPanel", QVariant(member->metaObject()->property(index).metaType(), &panel));
    }
    const QList<PropertyChange> changes = before.changesTo(PropertySnapshot::take(m_form));
    // Reassigning the panel a group already has changes nothing and pushes no step.
    if (!changes.isEmpty())
        m_undo.push(new PropertyChangeCommand(this, text, changes));
}

void DesignDocument::giveOwnPanel(const QList<QObject *> &members)
{
    // The first member has to be a board highlight; its present panel's lines are copied into the
    // new panel.
    auto *first = members.isEmpty() || !tk::isExactClass(members.first(), "TBoardHighlight")
        ? nullptr
        : static_cast<TBoardHighlight *>(members.first());
    if (!first)
        return;
    const QStringList lines = first->radioPanel() ? first->radioPanel()->lines() : QStringList();
    TRadioPanel *panel = componentfactory::infoPanel(lines, m_form, keeping());
    // A factory that makes no panel leaves the document unchanged.
    if (!panel)
        return;
    const QString text = tr("Give \"%1\" its own panel").arg(first->title());
    // The macro makes adding the panel and assigning it one undo step.
    m_undo.beginMacro(text);
    // Placed at a free spot inside the central widget, among the places its controls already take.
    panel->move(componentfactory::freePlace(panel->size(), componentfactory::controlPlaces(m_form->centralWidget()),
                                            m_form->centralWidget()->rect()));
    add(panel, m_form, text);
    assignPanel(members, panel, text);
    m_undo.endMacro();
}

void DesignDocument::clearPanel(const QList<QObject *> &members)
{
    auto *first = members.isEmpty() || !tk::isExactClass(members.first(), "TBoardHighlight")
        ? nullptr
        : static_cast<TBoardHighlight *>(members.first());
    // A list whose first member is not a highlight leaves the document unchanged.
    if (first)
        assignPanel(members, nullptr, tr("Clear the panel of \"%1\"").arg(first->title()));
}

QByteArray DesignDocument::copy(const QList<QObject *> &components) const
{
    DesignViewState::WritingLayout writing(m_view);
    QJsonArray copied;
    // Only components that could be removed are copied, so nested selections are copied once,
    // through their ancestor.
    for (QObject *component : removable(components)) {
        // Pictures are written inline, so the clipboard carries their data rather than file names.
        const tk::LayoutNode node = tk::LayoutWriter::writeNode(component, tk::PictureStorage::Inline);
        QJsonObject entry;
        // Records whether the component sat directly on a board image, so paste can put it back on
        // one.
        entry.insert(QStringLiteral("onBoard"), isOnBoard(component));
        entry.insert(QStringLiteral("component"), QJsonDocument::fromJson(tk::layoutText(node)).object());
        copied.append(entry);
    }
    QJsonObject clip;
    clip.insert(QStringLiteral("components"), copied);
    // Compact JSON of the form {"components": [{"onBoard": bool, "component": node}, ...]}.
    return QJsonDocument(clip).toJson(QJsonDocument::Compact);
}

namespace {

// Names and references of the components about to be pasted: each renamed where its name is
// taken, references among them following, references to components outside kept aside.
struct PasteNames
{
    const QObject *form;
    // Case-folded names already given out in this paste.
    QSet<QString> taken;
    // Each component's name in the clipboard, mapped to the name it is pasted under.
    QHash<QString, QString> renamed;
    struct Outside
    {
        QString component;
        QByteArray property;
        QString target;
    };
    QList<Outside> outside;

    bool isTaken(const QString &name) const
    {
        // A name is taken when this paste gave it out already, when it is the form's name ignoring
        // case, or when findComponent finds it.
        return taken.contains(name.toCaseFolded()) || name.compare(form->objectName(), Qt::CaseInsensitive) == 0
            || tk::findComponent(form, name);
    }

    void rename(QJsonObject &node)
    {
        const QString name = node.value(tk::LayoutNameKey).toString();
        QString fresh = name;
        // An invalid or taken name becomes its stem plus the first free number: with Lamp3 taken
        // and Lamp1 free, Lamp3 is pasted as Lamp1. An invalid name starts from Component1.
        if (!formedits::isIdentifier(fresh) || isTaken(fresh)) {
            const QString stem = stemOf(formedits::isIdentifier(name) ? name : QStringLiteral("Component"));
            for (int number = 1; isTaken(fresh = stem + QString::number(number)); ++number) {
            }
        }
        taken.insert(fresh.toCaseFolded());
        renamed.insert(name, fresh);
        node.insert(tk::LayoutNameKey, fresh);
        // Children are renamed after their parent, depth first, each written back into the copied
        // array.
        QJsonArray children = node.value(tk::LayoutChildrenKey).toArray();
        for (qsizetype i = 0; i < children.size(); ++i) {
            QJsonObject child = children.at(i).toObject();
            rename(child);
            children.replace(i, child);
        }
        // Written back only when there are children, so no empty array is added.
        if (!children.isEmpty())
            node.insert(tk::LayoutChildrenKey, children);
    }

    // References: to a pasted component by its new name; to anything else kept aside.
    void relink(QJsonObject &node)
    {
        const QMetaObject *meta = tk::ClassRegistry::metaObject(node.value(tk::LayoutClassKey).toString());
        QJsonObject properties = node.value(tk::LayoutPropertiesKey).toObject();
        if (meta) {
            for (const QString &key : properties.keys()) {
                const int index = meta->indexOfProperty(key.toLatin1().constData());
                if (index < 0 || tk::layoutValueKind(meta->property(index)) != tk::LayoutValueKind::Reference)
                    continue;
                const QString target = properties.value(key).toString();
                // A reference to a pasted component takes that component's new name. Any other
                // reference is removed from the node and kept, under the owner's new name, for the
                // form.
                if (renamed.contains(target)) {
                    properties.insert(key, renamed.value(target));
                } else {
                    outside.append({node.value(tk::LayoutNameKey).toString(), key.toLatin1(), target});
                    properties.remove(key);
                }
            }
            if (!properties.isEmpty())
                node.insert(tk::LayoutPropertiesKey, properties);
        }
        QJsonArray children = node.value(tk::LayoutChildrenKey).toArray();
        for (qsizetype i = 0; i < children.size(); ++i) {
            QJsonObject child = children.at(i).toObject();
            relink(child);
            children.replace(i, child);
        }
        if (!children.isEmpty())
            node.insert(tk::LayoutChildrenKey, children);
    }
};

} // namespace

QList<QObject *> DesignDocument::paste(const QByteArray &data, QWidget *board, QPoint offset)
{
    const QJsonArray copied = QJsonDocument::fromJson(data).object().value(QStringLiteral("components")).toArray();
    if (copied.isEmpty())
        throw tk::LayoutError(tr("The clipboard holds no components."));
    // Without a given board, the form's first TBoardImage child is used, if it has one.
    if (!board)
        board = m_form->findChild<TBoardImage *>();

    // A form is the top of a layout, not a component on one.
    for (const QJsonValue &entry : copied) {
        const QJsonObject form = formIn(entry.toObject().value(QStringLiteral("component")).toObject());
        if (!form.isEmpty())
            throw tk::LayoutError(tr("%1 is a form (%2): a form cannot be pasted onto another form. Copy the components on it "
                                     "instead.")
                                      .arg(form.value(tk::LayoutNameKey).toString(), form.value(tk::LayoutClassKey).toString()));
    }

    PasteNames names{m_form, {}, {}, {}};
    QJsonArray onBoard;
    QJsonArray onForm;
    QList<QJsonObject> nodes;
    // Every node is renamed before any is relinked, so a reference to a component later in the
    // list still finds its new name.
    for (const QJsonValue &entry : copied) {
        QJsonObject node = entry.toObject().value(QStringLiteral("component")).toObject();
        names.rename(node);
        nodes.append(node);
    }
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        names.relink(nodes[i]);
        // Highlights need a board; without one they are left out.
        if (copied.at(i).toObject().value(QStringLiteral("onBoard")).toBool()) {
            if (board)
                onBoard.append(nodes.at(i));
        } else {
            onForm.append(nodes.at(i));
        }
    }
    // Read as a little layout of their own, on a stand-in form and board, then moved over. The
    // stand-ins' names are no component names (those are identifiers, as every pasted one is
    // made), so they cannot clash with a pasted component's.
    const QString holderBoardName = QStringLiteral("clipboard board");
    QJsonObject holderBoard{{tk::LayoutClassKey, QStringLiteral("TBoardImage")},
                            {tk::LayoutNameKey, holderBoardName},
                            {tk::LayoutChildrenKey, onBoard}};
    onForm.prepend(holderBoard);
    QJsonObject clip{{tk::LayoutClassKey, QStringLiteral("TSetupForm")},
                     {tk::LayoutNameKey, QStringLiteral("clipboard form")},
                     {tk::LayoutChildrenKey, onForm}};
    // A local object: anything not moved off it is destroyed with it at the end of the call.
    TSetupForm holder(nullptr);
    tk::setDesigning(&holder, true);
    // If reading throws, nothing has been changed on the document yet.
    tk::LayoutReader::read(&holder, QJsonDocument(clip).toJson(), tr("the clipboard"), QString());
    auto *holderBoardControl = holder.findChild<TBoardImage *>(holderBoardName);

    QList<QObject *> pasted;
    for (const QJsonValue &node : std::as_const(onBoard)) {
        QObject *component = tk::findComponent(holderBoardControl, node.toObject().value(tk::LayoutNameKey).toString());
        if (component) {
            tk::setDesigningTree(component, true);
            formedits::detach(component, keeping());
            formedits::attach(component, board);
            pasted.append(component);
        }
    }
    for (qsizetype i = 1; i < onForm.size(); ++i) {
        QObject *component = tk::findComponent(&holder, onForm.at(i).toObject().value(tk::LayoutNameKey).toString());
        if (component && component->parent() != holderBoardControl) {
            tk::setDesigningTree(component, true);
            formedits::detach(component, keeping());
            formedits::attach(component, m_form);
            pasted.append(component);
        }
    }
    // When nothing came over, no step is pushed and the selection is left alone.
    if (pasted.isEmpty())
        return pasted;

    // References to the form's own components, where they are sound.
    for (const PasteNames::Outside &reference : std::as_const(names.outside)) {
        // The owner is found in the real form by its new name, since the pasted components now
        // stand there.
        QObject *owner = tk::findComponent(m_form, reference.component);
        const int index = owner ? owner->metaObject()->indexOfProperty(reference.property.constData()) : -1;
        if (index < 0)
            continue;
        const QMetaProperty property = owner->metaObject()->property(index);
        QObject *target = nullptr;
        // Among the components the property accepts, the last one whose name matches ignoring case
        // wins; pasted components are left out.
        for (QObject *candidate : tk::referenceCandidates(m_form, property)) {
            if (candidate->objectName().compare(reference.target, Qt::CaseInsensitive) == 0 && !pasted.contains(candidate))
                target = candidate;
        }
        if (auto *highlight = tk::isExactClass(owner, "TBoardHighlight") ? static_cast<TBoardHighlight *>(owner) : nullptr;
            highlight && reference.property == "RadioPanel") {
            // A group shares one panel: the pasted highlight takes its group's, or, starting a
            // group of its own, a panel no other group uses.
            bool grouped = false;
            QObject *groupPanel = nullptr;
            bool usedElsewhere = false;
            for (TBoardHighlight *other : m_form->findChildren<TBoardHighlight *>()) {
                if (other == highlight || pasted.contains(other))
                    continue;
                // Same title and kind as a highlight outside the paste means the same group: the
                // pasted one takes that group's panel, even a null one.
                if (other->title() == highlight->title() && other->highlightType() == highlight->highlightType()) {
                    grouped = true;
                    groupPanel = other->radioPanel();
                } else if (target && other->radioPanel() == target) {
                    usedElsewhere = true;
                }
            }
            // A panel used by a highlight of another group is dropped, so the pasted highlight
            // does not share it.
            target = grouped ? groupPanel : (usedElsewhere ? nullptr : target);
        }
        // Written silently before the step is pushed, so the reference is part of the state that
        // the add records.
        if (target)
            formedits::writeSilently(owner, reference.property, QVariant(property.metaType(), &target));
    }

    // Moved from where they were copied, and on from controls they would cover exactly.
    const auto coversAnother = [&pasted](QWidget *control, const QRect &bounds) {
        for (QObject *sibling : control->parentWidget()->children()) {
            auto *other = qobject_cast<QWidget *>(sibling);
            if (other && other != control && !pasted.contains(other) && formedits::isLayoutComponent(other)
                && other->geometry() == bounds)
                return true;
        }
        return false;
    };
    QPoint shift = offset;
    // Up to 64 tries, each moving everything a further 8,8: a copy pasted over its originals with
    // a zero offset lands at 8,8.
    for (int tries = 0; tries < 64; ++tries) {
        bool covers = false;
        for (QObject *component : std::as_const(pasted)) {
            auto *control = qobject_cast<QWidget *>(component);
            if (control && coversAnother(control, control->geometry().translated(shift)))
                covers = true;
        }
        if (!covers)
            break;
        shift += QPoint(8, 8);
    }
    // A zero shift leaves every geometry as it was read.
    if (!shift.isNull()) {
        for (QObject *component : std::as_const(pasted)) {
            if (auto *control = qobject_cast<QWidget *>(component))
                formedits::setBounds(control, control->geometry().translated(shift));
        }
    }
    const QString text = pasted.size() == 1 ? tr("Paste %1").arg(pasted.first()->objectName())
                                            : tr("Paste %1 components").arg(pasted.size());
    // Pushed after renaming, linking and placing, so the recorded state is what the user sees.
    m_undo.push(new AddComponentsCommand(this, pasted, text));
    m_selection.set(pasted);
    for (QObject *component : std::as_const(pasted)) {
        // Hidden in the layout, as every info panel is: shown, so the user sees what came.
        if (auto *control = qobject_cast<QWidget *>(component); control && !formedits::visibleSetting(control))
            m_view.setShownForEditing(control, true);
    }
    return pasted;
}
