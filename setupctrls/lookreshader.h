#pragma once

#include <QBasicTimer>
#include <QList>
#include <QObject>
#include <QPointer>

class TBoardHighlight;

// Shades highlights' looks again after their size or the screen's pixel ratio changed (a zoom
// step), in the background of the event loop: a few milliseconds' worth at a time, so that
// paints and input go on in between, in the order the highlights were queued (the board's
// child order, so a highlight lying over another is shaded over the other's new looks). A
// highlight still waiting shows its old looks scaled, never nothing.
class LookReshader : public QObject
{
    Q_OBJECT
public:
    explicit LookReshader(QObject *parent = nullptr);

    // Queues the highlight once; a highlight already waiting keeps its place.
    void enqueue(TBoardHighlight *highlight);
    bool pending() const { return !m_queue.isEmpty(); }
    // Shades everything still waiting now.
    void finish();

    // How long one turn may take before it hands the event loop back.
    static constexpr int TurnMilliseconds = 8;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void work(qint64 budgetNanoseconds);

    QList<QPointer<TBoardHighlight>> m_queue;
    QBasicTimer m_timer;
};
