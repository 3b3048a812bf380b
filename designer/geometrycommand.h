#pragma once

#include "designer/designcommand.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

// Where one control was and where it went.
struct BoundsChange
{
    QPointer<QWidget> control;
    QRect before;
    QRect after;
};

// Moving and sizing controls: they followed the pointer or the keys already. The steps of one
// gesture (a drag, one held key) merge into one.
class GeometryCommand : public DesignCommand
{
public:
    GeometryCommand(DesignContext *context, QList<BoundsChange> changes, int gesture, const QString &text);

    const QList<BoundsChange> &changes() const { return m_changes; }

protected:
    void undoEdit() override;
    void redoEdit() override;
    bool sameTargets(const DesignCommand &other) const override;
    void takeEndOf(const DesignCommand &other) override;
    bool changesNothing() const override;

private:
    QList<BoundsChange> m_changes;
};
