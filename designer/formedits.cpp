/*
 * Small helpers the designer uses to walk and change a form's layout tree. A component belongs to
 * the layout when its class is in the class registry. Its children come from tk::LayoutContainer
 * when it is one, and otherwise from its registered QObject children. layoutComponents recurses
 * through these depth first. attach and detach move components in and out while keeping each
 * control's own visibility setting. writeSilently and setBounds set properties through the
 * components' own setters.
 */
#include "formedits.h"

#include "toolkit/layout/classregistry.h"
#include "toolkit/componentnames.h"
#include "toolkit/componentstate.h"
#include "toolkit/control.h"
#include "toolkit/layout/layoutcontainer.h"
#include "toolkit/layout/uncheckedassign.h"

#include <QMainWindow>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QWidget>

namespace formedits {

bool isLayoutComponent(const QObject *object)
{
    // A null object is not a layout component.
    return object && tk::ClassRegistry::isRegistered(QString::fromLatin1(object->metaObject()->className()));
}

bool holdsControls(const QObject *component)
{
    return tk::isExactClass(component, "TRadioPanel") || tk::isExactClass(component, "TPanel");
}

QWidget *controlHolderAt(QObject *object, const QObject *form)
{
    // The walk stops at the form, so the form itself is never returned.
    for (QObject *at = object; at && at != form; at = at->parent()) {
        if (holdsControls(at))
            return static_cast<QWidget *>(at);
    }
    return nullptr;
}

QList<QObject *> layoutChildren(const QObject *component)
{
    // A container gives its own order; other components use their QObject child order, with
    // objects of unregistered classes left out.
    if (const auto *container = dynamic_cast<const tk::LayoutContainer *>(component))
        return container->layoutChildren();
    QList<QObject *> children;
    if (!component)
        return children;
    for (QObject *child : component->children()) {
        if (isLayoutComponent(child))
            children.append(child);
    }
    return children;
}

namespace {
// Preorder: each component is added before its children, giving parents-first order.
void collect(QObject *component, QList<QObject *> &into)
{
    into.append(component);
    for (QObject *child : layoutChildren(component))
        collect(child, into);
}
} // namespace

QList<QObject *> layoutComponents(QObject *form)
{
    QList<QObject *> all;
    if (form)
        collect(form, all);
    return all;
}

QObject *layoutComponentAt(QObject *object, const QObject *form)
{
    // The form is returned as soon as it is reached; the first layout component below it is
    // returned only when the form is one of its ancestors, else the search ends with nullptr.
    for (QObject *at = object; at; at = at->parent()) {
        if (at == form)
            return at;
        if (isLayoutComponent(at)) {
            // Only if it is on this form.
            for (QObject *up = at->parent(); up; up = up->parent()) {
                if (up == form)
                    return at;
            }
            return nullptr;
        }
    }
    return nullptr;
}

void writeSilently(QObject *component, const QByteArray &property, const QVariant &value)
{
    if (!component)
        return;
    // An unknown property name leaves the component unchanged.
    const int index = component->metaObject()->indexOfProperty(property.constData());
    if (index < 0)
        return;
    const QMetaProperty written = component->metaObject()->property(index);
    // A value decided earlier comes back as it was, where the setter would refuse it now.
    if (tk::assignUnchecked(component, written, value))
        return;
    // The earlier loading flag is restored rather than cleared, so a call made during a real load
    // leaves it set.
    const bool wasLoading = tk::isLoading(component);
    tk::setLoading(component, true);
    written.write(component, value);
    tk::setLoading(component, wasLoading);
}

void setBounds(QWidget *control, const QRect &bounds)
{
    if (!control)
        return;
    if (auto *kitControl = qobject_cast<tk::Control *>(control)) {
        kitControl->setBounds(bounds);
        return;
    }
    const QMetaObject *meta = control->metaObject();
    const auto write = [&](const char *name, int value) {
        const int index = meta->indexOfProperty(name);
        if (index >= 0)
            meta->property(index).write(control, value);
    };
    // Controls without a Left property are placed by geometry; otherwise each of the four
    // properties is written on its own, and any that is absent is skipped.
    if (meta->indexOfProperty("Left") < 0) {
        control->setGeometry(bounds);
        return;
    }
    write("Left", bounds.x());
    write("Top", bounds.y());
    write("Width", bounds.width());
    write("Height", bounds.height());
}

bool visibleSetting(const QWidget *control)
{
    // Hidden only when explicitly hidden: a widget never shown or hidden by hand counts as
    // visible.
    return !(control->testAttribute(Qt::WA_WState_ExplicitShowHide) && control->testAttribute(Qt::WA_WState_Hidden));
}

namespace {

QWidget *controlParent(QObject *parent)
{
    // A main window's controls go onto its central widget.
    if (auto *window = qobject_cast<QMainWindow *>(parent))
        return window->centralWidget();
    return qobject_cast<QWidget *>(parent);
}

} // namespace

void attach(QObject *component, QObject *parent, QObject *before)
{
    auto *control = qobject_cast<QWidget *>(component);
    // Read before reparenting, because setParent hides the widget and would change what this
    // reads.
    const bool shown = control && visibleSetting(control);
    if (auto *container = dynamic_cast<tk::LayoutContainer *>(parent))
        container->addLayoutChild(component);
    else if (control)
        control->setParent(controlParent(parent));
    else
        component->setParent(parent);
    if (!control)
        return;
    // Restacked only under a sibling with the same parent widget; otherwise the control keeps the
    // place it was given.
    if (auto *next = qobject_cast<QWidget *>(before); next && next->parentWidget() == control->parentWidget())
        control->stackUnder(next);
    if (shown)
        control->show();
}

void detach(QObject *component, QObject *keeping)
{
    if (auto *control = qobject_cast<QWidget *>(component)) {
        const bool shown = visibleSetting(control);
        control->setParent(qobject_cast<QWidget *>(keeping));
        // Kept with its own setting, so that attaching it again shows it as it was.
        if (!shown)
            control->hide();
        else
            control->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
        return;
    }
    component->setParent(keeping);
}

QObject *layoutParent(const QObject *component, const QObject *form)
{
    if (!component || component == form)
        return nullptr;
    QObject *parent = component->parent();
    // A control on the central widget reports the form as its layout parent.
    if (auto *window = qobject_cast<const QMainWindow *>(form); window && parent == window->centralWidget())
        return const_cast<QObject *>(form);
    return parent;
}

QObject *nextSibling(const QObject *component, const QObject *form)
{
    const QList<QObject *> siblings = layoutChildren(layoutParent(component, form));
    const qsizetype index = siblings.indexOf(const_cast<QObject *>(component));
    // nullptr both when component is not among its parent's children and when it is the last.
    return index >= 0 && index + 1 < siblings.size() ? siblings.at(index + 1) : nullptr;
}

bool isIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

} // namespace formedits
