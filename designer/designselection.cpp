/*
 * Keeps the selection as guarded pointers, so a deleted component drops out of every reading
 * without notice; items() filters out the dead ones, and the other members build on it. Every
 * change goes through set(), which drops nulls and duplicates and emits changed only when the list
 * really differs.
 */
#include "designselection.h"

QList<QObject *> DesignSelection::items() const
{
    QList<QObject *> alive;
    for (const QPointer<QObject> &item : m_items) {
        if (item)
            alive.append(item);
    }
    return alive;
}

QObject *DesignSelection::primary() const
{
    const QList<QObject *> alive = items();
    // The last live item is the primary, so deleting it makes the one selected before it primary.
    return alive.isEmpty() ? nullptr : alive.last();
}

bool DesignSelection::contains(const QObject *component) const
{
    return component && items().contains(const_cast<QObject *>(component));
}

void DesignSelection::set(const QList<QObject *> &components)
{
    QList<QPointer<QObject>> next;
    for (QObject *component : components) {
        if (component && !next.contains(component))
            next.append(component);
    }
    if (next == m_items)
        return;
    m_items = next;
    emit changed();
}

void DesignSelection::toggle(QObject *component)
{
    if (!component)
        return;
    QList<QObject *> next = items();
    if (next.contains(component))
        next.removeAll(component);
    else
        next.append(component);
    set(next);
}

void DesignSelection::remove(const QObject *component)
{
    if (!contains(component))
        return;
    QList<QObject *> next = items();
    next.removeAll(const_cast<QObject *>(component));
    set(next);
}
