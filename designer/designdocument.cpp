#include "designdocument.h"

#include "designer/addcomponentcommand.h"
#include "designer/formedits.h"
#include "designer/propertychangecommand.h"
#include "designer/removecomponentscommand.h"
#include "designer/renamecommand.h"
#include "setupctrls/setupform.h"
#include "toolkit/componentnames.h"
#include "toolkit/componentstate.h"
#include "toolkit/designmode.h"
#include "toolkit/layout/editableproperties.h"
#include "toolkit/layout/layoutclass.h"
#include "toolkit/layoutmainwindow.h"
#include "toolkit/layout/layoutreader.h"
#include "toolkit/layout/layoutwriter.h"
#include "toolkit/picture.h"
#include "toolkit/toolkiterror.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QSaveFile>
#include <QTimer>

namespace {

// The class the layout's top-level object names; the reader itself reports a layout that
// names none.
QString namedClass(const QByteArray &text)
{
    const QJsonValue named = QJsonDocument::fromJson(text).object().value(QStringLiteral("class"));
    return named.isString() ? named.toString() : QStringLiteral("TSetupForm");
}

bool touchesGrouping(const QList<PropertyChange> &changes)
{
    for (const PropertyChange &change : changes) {
        if (change.property == "Title" || change.property == "HighlightType" || change.property == "Visible"
            || change.property == "RadioPanel")
            return true;
    }
    return false;
}

QString describe(const QObject *component, const QByteArray &property)
{
    return QStringLiteral("Set %1.%2").arg(component->objectName(), QString::fromLatin1(property));
}

} // namespace

DesignDocument::DesignDocument(QString path, QByteArray text)
    : m_path(std::move(path))
    , m_baseText(std::move(text))
    , m_keeping(std::make_unique<QWidget>())
{
}

std::unique_ptr<DesignDocument> DesignDocument::open(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw tk::LayoutError(QStringLiteral("%1: cannot read the layout: %2").arg(path, file.errorString()));
    const QByteArray text = file.readAll();
    std::unique_ptr<DesignDocument> document(new DesignDocument(QFileInfo(path).absoluteFilePath(), text));
    auto form = std::make_unique<TSetupForm>(nullptr);
    tk::setLayoutClassName(form.get(), namedClass(text));
    tk::setDesigning(form.get(), true);
    tk::LayoutReader::read(form.get(), text, path, QFileInfo(path).absolutePath());
    document->m_form = form.release();
    document->watchFirstPaints();
    return document;
}

void DesignDocument::watchFirstPaints()
{
    for (QObject *component : formedits::layoutComponents(m_form)) {
        auto *control = qobject_cast<QWidget *>(component);
        if (control && control != m_form && formedits::visibleSetting(control)) {
            m_keptVisible.append(control);
            control->installEventFilter(this);
        }
    }
}

void DesignDocument::keepVisibleAfterFirstPaint(QWidget *control)
{
    if (!m_keptVisible.removeAll(control))
        return;
    if (!isShownForEditing(control))
        control->removeEventFilter(this);
    if (!formedits::visibleSetting(control))
        control->show();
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

template<class Action>
auto DesignDocument::withShownControlsHidden(Action action) const
{
    QList<QPointer<QWidget>> hidden;
    m_writing = true;
    for (const QPointer<QWidget> &control : m_shown) {
        if (control && control->isVisibleTo(control->parentWidget())) {
            control->hide();
            hidden.append(control);
        }
    }
    struct Restore
    {
        QList<QPointer<QWidget>> &hidden;
        bool &writing;
        ~Restore()
        {
            for (const QPointer<QWidget> &control : hidden) {
                if (control)
                    control->show();
            }
            writing = false;
        }
    } restore{hidden, m_writing};
    return action();
}

QByteArray DesignDocument::layoutText(tk::PictureStorage pictures) const
{
    return withShownControlsHidden([&] { return tk::LayoutWriter::writeText(m_form, m_baseText, pictures); });
}

void DesignDocument::keepPictureFilesIn(const QString &directory)
{
    for (QObject *component : formedits::layoutComponents(m_form)) {
        for (const tk::EditableProperty &editable : tk::editableProperties(component)) {
            if (editable.kind != tk::LayoutValueKind::Picture)
                continue;
            auto *picture = qobject_cast<tk::Picture *>(editable.property.read(component).value<QObject *>());
            if (!picture || picture->layoutFileName().isEmpty() || picture->encodedData().isEmpty())
                continue;
            const QString path = QDir(directory).filePath(picture->layoutFileName());
            QFile existing(path);
            if (existing.exists()) {
                if (!existing.open(QIODevice::ReadOnly) || existing.readAll() != picture->encodedData())
                    picture->setLayoutFileName(QString());
                continue;
            }
            QSaveFile copy(path);
            if (!copy.open(QIODevice::WriteOnly) || copy.write(picture->encodedData()) != picture->encodedData().size()
                || !copy.commit())
                picture->setLayoutFileName(QString());
        }
    }
}

void DesignDocument::saveAs(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    keepPictureFilesIn(QFileInfo(absolute).absolutePath());
    const QByteArray text = layoutText();
    QSaveFile file(absolute);
    if (!file.open(QIODevice::WriteOnly))
        throw tk::LayoutError(QStringLiteral("%1: cannot write the layout: %2").arg(absolute, file.errorString()));
    if (file.write(text) != text.size() || !file.commit())
        throw tk::LayoutError(QStringLiteral("%1: cannot write the layout: %2").arg(absolute, file.errorString()));
    const bool moved = absolute != m_path;
    m_path = absolute;
    m_baseText = text;
    m_undo.setClean();
    if (moved)
        emit filePathChanged();
}

void DesignDocument::setProperty(QObject *component, const QByteArray &property, const QVariant &value)
{
    if (!component)
        return;
    const int index = component->metaObject()->indexOfProperty(property.constData());
    if (index < 0)
        return;
    // The value given is the layout's: a control shown only for editing goes back to what the
    // layout has first.
    if (property == "Visible")
        forgetShownForEditing(component);
    if (m_keptVisible.removeAll(component) && !isShownForEditing(component))
        component->removeEventFilter(this);
    const PropertySnapshot before = PropertySnapshot::take(m_form);
    const auto record = [&] {
        const QList<PropertyChange> changes = before.changesTo(PropertySnapshot::take(m_form));
        if (!changes.isEmpty())
            m_undo.push(new PropertyChangeCommand(this, describe(component, property), changes));
        notifyEdited(touchesGrouping(changes));
    };
    try {
        const QMetaProperty written = component->metaObject()->property(index);
        written.write(component, value);
        settle(component);
        // A control the layout hid has never painted: shown now, it may hide itself at that
        // first paint, as an info panel does while designed. Being shown is what was asked
        // for, and after that first paint the control keeps it.
        auto *control = qobject_cast<QWidget *>(component);
        if (property == "Visible" && value.toBool() && control && !formedits::visibleSetting(control)) {
            written.write(component, value);
            settle(component);
        }
    } catch (...) {
        record();
        throw;
    }
    record();
}

void DesignDocument::settle(QObject *component)
{
    // Some rules of a designed component apply when it paints (a board image keeps its
    // proportions then): painted now, so that the step records, and the editor shows, the value
    // as the component ends up with it rather than as it was given.
    auto *control = qobject_cast<QWidget *>(component);
    if (control && control->isVisible())
        control->repaint();
}

void DesignDocument::setPicture(QObject *component, const QByteArray &property, const QString &file)
{
    const int index = component ? component->metaObject()->indexOfProperty(property.constData()) : -1;
    if (index < 0)
        return;
    auto *picture = qobject_cast<tk::Picture *>(component->metaObject()->property(index).read(component).value<QObject *>());
    if (!picture)
        return;
    auto loaded = std::make_shared<tk::Picture>();
    loaded->loadFromFile(file);
    loaded->setLayoutFileName(QFileInfo(file).fileName());
    // The picture it has already: nothing changes, and there is nothing to undo.
    if (loaded->encodedData() == picture->encodedData() && loaded->layoutFileName() == picture->layoutFileName())
        return;
    auto previous = std::make_shared<tk::Picture>();
    previous->assign(*picture);
    const PropertySnapshot before = PropertySnapshot::take(m_form);
    picture->assign(*loaded);
    settle(component);
    m_undo.push(new PropertyChangeCommand(this, describe(component, property), before.changesTo(PropertySnapshot::take(m_form)),
                                          {picture, previous, loaded}));
    notifyEdited();
}

QString DesignDocument::rename(QObject *component, const QString &name)
{
    if (!component || name == component->objectName())
        return QString();
    if (!formedits::isIdentifier(name))
        return QStringLiteral("%1 is not a valid component name.").arg(name);
    const QObject *other = name.compare(m_form->objectName(), Qt::CaseInsensitive) == 0
        ? m_form.data()
        : tk::findComponent(m_form, name);
    if (other && other != component)
        return QStringLiteral("A component named %1 already exists.").arg(name);
    m_undo.push(new RenameCommand(this, component, name));
    return QString();
}

void DesignDocument::moved(const QList<BoundsChange> &changes, int gesture, const QString &text)
{
    QList<BoundsChange> real;
    for (BoundsChange change : changes) {
        if (change.control && change.before.size() != change.after.size()) {
            settle(change.control);
            change.after = change.control->geometry();
        }
        if (change.control && change.before != change.after)
            real.append(change);
    }
    if (real.isEmpty())
        return;
    m_undo.push(new GeometryCommand(this, real, gesture, text));
    notifyEdited();
}

void DesignDocument::add(QObject *component, QObject *parent, const QString &text)
{
    tk::setDesigningTree(component, true);
    m_undo.push(new AddComponentCommand(this, component, parent, text));
}

QList<QObject *> DesignDocument::removable(const QList<QObject *> &components) const
{
    QList<QObject *> result;
    for (QObject *component : components) {
        auto *control = qobject_cast<QWidget *>(component);
        if (!control || component == m_form || qobject_cast<QMenuBar *>(control) || !formedits::isLayoutComponent(control)
            || formedits::layoutComponentAt(control, m_form) != control)
            continue;
        bool inside = false;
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
    const QString text = removed.size() == 1 ? QStringLiteral("Delete %1").arg(removed.first()->objectName())
                                             : QStringLiteral("Delete %1 components").arg(removed.size());
    m_undo.push(new RemoveComponentsCommand(this, removed, text));
}

bool DesignDocument::isShownForEditing(const QObject *control) const
{
    for (const QPointer<QWidget> &shown : m_shown) {
        if (shown == control)
            return true;
    }
    return false;
}

void DesignDocument::setShownForEditing(QWidget *control, bool shown)
{
    if (!control || shown == isShownForEditing(control))
        return;
    if (shown) {
        // Only what the layout keeps hidden.
        if (formedits::visibleSetting(control))
            return;
        m_shown.append(control);
        control->installEventFilter(this);
        control->show();
    } else {
        forgetShownForEditing(control);
    }
    notifyEdited(true);
}

void DesignDocument::forgetShownForEditing(const QObject *component)
{
    for (qsizetype i = m_shown.size(); i-- > 0;) {
        QWidget *control = m_shown.at(i);
        if (control && control != component)
            continue;
        m_shown.removeAt(i);
        if (control) {
            control->removeEventFilter(this);
            control->hide();
        }
    }
}

bool DesignDocument::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && m_keptVisible.contains(watched)) {
        QPointer<QWidget> control = static_cast<QWidget *>(watched);
        QTimer::singleShot(0, this, [this, control] {
            if (control)
                keepVisibleAfterFirstPaint(control);
        });
    }
    // A control shown for editing that hides itself, as an info panel does at its first paint
    // while designed, is shown again once the paint is over; by then it has done hiding.
    if (event->type() == QEvent::Hide && !m_writing && isShownForEditing(watched)) {
        QPointer<QWidget> control = static_cast<QWidget *>(watched);
        QTimer::singleShot(0, this, [this, control] {
            if (control && isShownForEditing(control))
                control->show();
        });
    }
    return QObject::eventFilter(watched, event);
}

void DesignDocument::notifyEdited(bool structural)
{
    emit edited(structural);
}
