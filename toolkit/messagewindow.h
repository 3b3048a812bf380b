#pragma once

#include "toolkit/message.h"

#include <QHash>
#include <QObject>

#include <functional>

namespace tk {

constexpr quint32 WM_TIMER = 0x0113;

// A hidden window that only receives messages: its timers tick as WM_TIMER records (WParam
// the timer's identifier) handed to its window procedure, on the GUI thread through the
// event loop. Destroying it ends its timers.
class MessageWindow : public QObject
{
    Q_OBJECT
public:
    using WindowProcedure = std::function<void(Message &message)>;

    explicit MessageWindow(WindowProcedure procedure, QObject *parent = nullptr);
    ~MessageWindow() override;

    // Starts (or restarts, with a fresh period) the timer with that identifier. False when the
    // system refuses a timer; nothing runs then.
    bool setTimer(quintptr id, int milliseconds);
    // Stops the timer; harmless when it does not run.
    void killTimer(quintptr id);
    bool timerRunning(quintptr id) const { return m_timers.contains(id); }

    // Decides whether the system grants a timer; replaceable so tests can see a refusal.
    // An empty gate grants whatever Qt grants. Returns the previous gate.
    static std::function<bool()> setTimerGate(std::function<bool()> gate);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    WindowProcedure m_procedure;
    QHash<quintptr, int> m_timers; // identifier -> Qt's timer id
};

} // namespace tk
