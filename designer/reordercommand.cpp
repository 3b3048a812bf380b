/*
 * Restores sibling stacking order by raising controls in a recorded sequence. The command holds
 * one recorded order per parent for before and one for after, and undo or redo rearranges each in
 * turn.
 */
#include "reordercommand.h"

#include "designer/formedits.h"

ReorderCommand::Order ReorderCommand::orderOf(const QWidget *parent)
{
    Order order;
    if (!parent)
        return order;
    for (QObject *child : parent->children()) {
        // Only layout components are recorded. Once arrange raises the recorded ones, any other
        // widget children end up behind them.
        if (auto *control = qobject_cast<QWidget *>(child); control && formedits::isLayoutComponent(control))
            order.append(control);
    }
    return order;
}

void ReorderCommand::arrange(const Order &order)
{
    // Each raised in turn ends up in front of the ones before it.
    for (const QPointer<QWidget> &control : order) {
        // A control deleted since the order was taken is skipped; the rest keep their relative
        // order.
        if (control)
            control->raise();
    }
}

ReorderCommand::ReorderCommand(DesignContext *context, QList<Order> before, QList<Order> after, const QString &text)
    : DesignCommand(context, text)
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

void ReorderCommand::undoEdit()
{
    for (const Order &order : std::as_const(m_before))
        arrange(order);
}

void ReorderCommand::redoEdit()
{
    for (const Order &order : std::as_const(m_after))
        arrange(order);
}
