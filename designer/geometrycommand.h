#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QUndoCommand>
#include <QWidget>

class DesignDocument;

// Where one control was and where it went.
struct BoundsChange
{
    QPointer<QWidget> control;
    QRect before;
    QRect after;
};

// Moving and sizing controls. The controls are already in place when the command is pushed
// (they followed the pointer or the keys); commands of one gesture, a drag or one held arrow
// key, merge into one undo step: commands of the same gesture number merge, gesture 0 never
// does.
class GeometryCommand : public QUndoCommand
{
public:
    GeometryCommand(DesignDocument *document, QList<BoundsChange> changes, int gesture, const QString &text);

    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand *other) override;
    void undo() override;
    void redo() override;

    const QList<BoundsChange> &changes() const { return m_changes; }

private:
    DesignDocument *m_document;
    QList<BoundsChange> m_changes;
    int m_gesture;
    bool m_made = true;
};
