#pragma once

#include "designer/designcommand.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// Controls brought to the front or sent to the back among their siblings: the child order
// decides what draws over what, and the order in which a board walks its highlights.
class ReorderCommand : public DesignCommand
{
public:
    // The order of a parent's child controls, back to front.
    using Order = QList<QPointer<QWidget>>;

    static Order orderOf(const QWidget *parent);
    // Puts the controls in this order, back to front.
    static void arrange(const Order &order);

    // The orders of the parents concerned before and after the controls were moved.
    ReorderCommand(DesignContext *context, QList<Order> before, QList<Order> after, const QString &text);

protected:
    void undoEdit() override;
    void redoEdit() override;
    DesignContext::Change change() const override { return DesignContext::Change::Structure; }

private:
    QList<Order> m_before;
    QList<Order> m_after;
};
