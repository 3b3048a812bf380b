/*
 * Reshades queued highlights in time-sliced turns driven by a zero-interval timer; finish drains
 * the queue at once. A flag on each highlight keeps it in the queue at most once.
 */
#include "lookreshader.h"

#include "setupctrls/boardhighlight.h"

#include <QElapsedTimer>
#include <QTimerEvent>

#include <limits>

LookReshader::LookReshader(QObject *parent)
    : QObject(parent)
{
}

void LookReshader::enqueue(TBoardHighlight *highlight)
{
    if (!highlight || highlight->m_reshadeQueued)
        return;
    highlight->m_reshadeQueued = true;
    m_queue.append(highlight);
    if (!m_timer.isActive())
        m_timer.start(0, this);
}

void LookReshader::finish()
{
    work(std::numeric_limits<qint64>::max());
}

void LookReshader::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // A turn's budget in nanoseconds is TurnMilliseconds times one million.
    work(qint64(TurnMilliseconds) * 1000000);
}

void LookReshader::work(qint64 budgetNanoseconds)
{
    QElapsedTimer clock;
    clock.start();
    // A highlight may be destroyed, or queue more, while it is shaded: take one at a time.
    while (!m_queue.isEmpty() && clock.nsecsElapsed() < budgetNanoseconds) {
        const QPointer<TBoardHighlight> highlight = m_queue.takeFirst();
        if (!highlight)
            continue;
        // The flag is cleared before reshading, so reshade may queue the highlight again.
        highlight->m_reshadeQueued = false;
        highlight->reshade();
    }
    if (m_queue.isEmpty())
        m_timer.stop();
}
