/*
 * Accessibility interfaces for the design desk, made by one factory installed once. A
 * DesignSurface is a pane whose only child is its SelectionOverlay, and the overlay is a list
 * whose items are DesignItemAccessible objects, one for each visible control on the form other
 * than menu bars. Items are made on demand in itemFor, registered with QAccessible and cached by
 * component in m_items; the destructor unregisters them. An item's state and actions read and
 * change the document's selection through the overlay. Items hold QPointers, so an item turns
 * invalid once its overlay or component is gone.
 */
#include "formglassaccessible.h"

#include "designer/designdocument.h"
#include "designer/designsurface.h"
#include "designer/formedits.h"
#include "designer/selectionoverlay.h"
#include "toolkit/layout/layoutclass.h"
#include "toolkit/layoutmainwindow.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// One control on the form being designed, as an item of the glass's list.
class DesignItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    DesignItemAccessible(SelectionOverlay *overlay, QObject *component)
        : m_overlay(overlay)
        , m_component(component)
    {
    }

    bool isValid() const override { return m_overlay && m_component; }
    // An item has no QObject of its own; the list finds it through its registered id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_overlay ? m_overlay->window()->windowHandle() : nullptr; }
    // The parent is whatever interface the factory gives the overlay, the list below.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_overlay.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        switch (t) {
        case QAccessible::Name:
            // A component named Button1 whose layout class is TButton reads "Button1: TButton".
            return QStringLiteral("%1: %2").arg(m_component->objectName(), tk::layoutClassName(m_component));
        case QAccessible::Description: {
            const auto *control = qobject_cast<const QWidget *>(m_component.data());
            if (!control)
                return QString();
            // The numbers are the control's position within its parent and its size.
            return QCoreApplication::translate("FormGlassAccessible", "Left %1, Top %2, Width %3, Height %4")
                .arg(control->x())
                .arg(control->y())
                .arg(control->width())
                .arg(control->height());
        }
        default:
            return QString();
        }
    }

    QRect rect() const override
    {
        const auto *control = qobject_cast<const QWidget *>(m_component.data());
        // A hidden control or non-widget component has an empty rectangle.
        if (!control || !control->isVisible())
            return QRect();
        return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.multiSelectable = true;
        const DesignDocument *document = documentOf();
        // Selected exactly when the document's selection holds the component; with no document it
        // reads as unselected.
        state.selected = document && const_cast<DesignDocument *>(document)->selection()->contains(m_component);
        const auto *control = qobject_cast<const QWidget *>(m_component.data());
        state.invisible = !control || !control->isVisible();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; any other type yields nullptr.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    QString localizedActionDescription(const QString &name) const override
    {
        if (name == pressAction())
            return QCoreApplication::translate("FormGlassAccessible", "Select only this component");
        if (name == toggleAction())
            return QCoreApplication::translate("FormGlassAccessible", "Add this component to the selection, or take it out");
        return QString();
    }
    void doAction(const QString &name) override
    {
        DesignDocument *document = documentOf();
        if (!document || !m_component)
            return;
        // Press replaces the selection with this component alone; toggle adds or removes it.
        if (name == pressAction())
            document->selection()->set({m_component.data()});
        else if (name == toggleAction())
            document->selection()->toggle(m_component);
    }

private:
    DesignDocument *documentOf() const { return m_overlay ? m_overlay->document() : nullptr; }

    QPointer<SelectionOverlay> m_overlay;
    QPointer<QObject> m_component;
};

QAccessibleInterface *designerAccessible(const QString &className, QObject *object)
{
    // The casts rely on the class name matching the object's real class.
    if (className == QLatin1String("SelectionOverlay"))
        return new FormGlassAccessible(static_cast<SelectionOverlay *>(object));
    if (className == QLatin1String("DesignSurface"))
        return new DesignSurfaceAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

FormGlassAccessible::FormGlassAccessible(SelectionOverlay *overlay)
    : QAccessibleWidget(overlay, QAccessible::List)
{
}

FormGlassAccessible::~FormGlassAccessible()
{
    // Unregistering deletes each cached item interface along with the list.
    for (QAccessible::Id id : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(id);
}

SelectionOverlay *FormGlassAccessible::overlay() const
{
    return static_cast<SelectionOverlay *>(widget());
}

QList<QObject *> FormGlassAccessible::components() const
{
    QList<QObject *> controls;
    const DesignDocument *document = overlay()->document();
    if (!document)
        return controls;
    QObject *form = document->form();
    for (QObject *component : formedits::layoutComponents(form)) {
        const auto *control = qobject_cast<const QWidget *>(component);
        // Leaves out the form itself, hidden controls and menu bars; the list is rebuilt on every
        // call, so child indices follow the current visibility.
        if (component != form && control && control->isVisible() && !control->inherits("QMenuBar"))
            controls.append(component);
    }
    return controls;
}

QAccessibleInterface *FormGlassAccessible::itemFor(QObject *component) const
{
    // A component that is no longer listed gets nullptr even when an item for it is still cached.
    if (!components().contains(component))
        return nullptr;
    auto found = m_items.constFind(component);
    if (found != m_items.constEnd()) {
        QAccessibleInterface *item = QAccessible::accessibleInterface(*found);
        // A cached item is reused only while still valid; otherwise a new one is registered and
        // replaces the entry.
        if (item && item->isValid())
            return item;
    }
    auto *item = new DesignItemAccessible(overlay(), component);
    m_items.insert(component, QAccessible::registerAccessibleInterface(item));
    return item;
}

int FormGlassAccessible::childCount() const
{
    return int(components().size());
}

QAccessibleInterface *FormGlassAccessible::child(int index) const
{
    const QList<QObject *> all = components();
    return index >= 0 && index < all.size() ? itemFor(all.at(index)) : nullptr;
}

int FormGlassAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const QList<QObject *> all = components();
    for (int i = 0; i < all.size(); ++i) {
        // Only items already made can be found; an item never handed out yields -1.
        auto found = m_items.constFind(all.at(i));
        if (found != m_items.constEnd() && QAccessible::accessibleInterface(*found) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface *FormGlassAccessible::childAt(int x, int y) const
{
    // Screen coordinates are mapped into the overlay before the hit test.
    QObject *component = overlay()->componentAt(overlay()->mapFromGlobal(QPoint(x, y)));
    return component ? itemFor(component) : nullptr;
}

QString FormGlassAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        const DesignDocument *document = overlay()->document();
        // With a form named Form1 the list reads "Form Form1".
        return document ? QCoreApplication::translate("FormGlassAccessible", "Form %1").arg(document->form()->objectName())
                        : QCoreApplication::translate("FormGlassAccessible", "No form");
    }
    return QAccessibleWidget::text(t);
}

DesignSurfaceAccessible::DesignSurfaceAccessible(QWidget *surface)
    : QAccessibleWidget(surface, QAccessible::Pane)
{
}

int DesignSurfaceAccessible::childCount() const
{
    return 1;
}

QAccessibleInterface *DesignSurfaceAccessible::child(int index) const
{
    // Index 0 is the overlay's interface; any other index yields nullptr.
    return index == 0 ? QAccessible::queryAccessibleInterface(static_cast<DesignSurface *>(widget())->overlay()) : nullptr;
}

int DesignSurfaceAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Matched by the child's object being the overlay.
    return child && child->object() == static_cast<DesignSurface *>(widget())->overlay() ? 0 : -1;
}

void installDesignerAccessibility()
{
    // A function-local static is initialized once, so the factory is installed on the first call
    // only; the comma expression gives it a value.
    static const bool installed = (QAccessible::installFactory(designerAccessible), true);
    Q_UNUSED(installed)
}
