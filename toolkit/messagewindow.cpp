/*
 * Maps caller-chosen timer identifiers onto Qt timers of this object and turns each tick into a
 * WM_TIMER Message for the procedure. A process-wide gate, empty by default, can refuse new
 * timers.
 */
#include "messagewindow.h"

#include <QTimerEvent>

namespace tk {

namespace {
std::function<bool()> &timerGate()
{
    static std::function<bool()> gate;
    return gate;
}
} // namespace

MessageWindow::MessageWindow(WindowProcedure procedure, QObject *parent)
    : QObject(parent)
    , m_procedure(std::move(procedure))
{
}

MessageWindow::~MessageWindow()
{
    // Keys are copied first because killTimer erases from m_timers.
    const auto ids = m_timers.keys();
    for (const quintptr id : ids)
        killTimer(id);
}

bool MessageWindow::setTimer(quintptr id, int milliseconds)
{
    // Stopping first means a refused restart leaves no timer running under that identifier.
    killTimer(id);
    if (timerGate() && !timerGate()())
        return false;
    const int qtId = startTimer(milliseconds, Qt::CoarseTimer);
    // Qt returns 0 when it cannot start a timer.
    if (qtId == 0)
        return false;
    m_timers.insert(id, qtId);
    return true;
}

void MessageWindow::killTimer(quintptr id)
{
    const auto found = m_timers.constFind(id);
    if (found == m_timers.constEnd())
        return;
    QObject::killTimer(found.value());
    m_timers.erase(found);
}

std::function<bool()> MessageWindow::setTimerGate(std::function<bool()> gate)
{
    auto previous = std::move(timerGate());
    timerGate() = std::move(gate);
    return previous;
}

void MessageWindow::timerEvent(QTimerEvent *event)
{
    // The hash is keyed by identifier, so the Qt id is found by walking the values.
    for (auto it = m_timers.constBegin(); it != m_timers.constEnd(); ++it) {
        if (it.value() != event->timerId())
            continue;
        Message message;
        message.msg = WM_TIMER;
        message.wParam = it.key();
        // A tick with no procedure is dropped.
        if (m_procedure)
            m_procedure(message);
        // Each Qt id belongs to one identifier, so the walk ends at the first match.
        return;
    }
}

} // namespace tk
