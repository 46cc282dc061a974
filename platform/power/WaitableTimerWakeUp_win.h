#pragma once
#include "WakeUp.h"
#include "Once.h"
#include <qt_windows.h>

// Windows: a waitable timer that resumes the system at its due time (if
// "Allow wake timers" in the power options lets it), due at the alarm's
// moment on the system's clock.
class WaitableTimerWakeUp : public WakeUp
{
public:
    // A timer of its own; nothing when Windows makes none (valid() says).
    WaitableTimerWakeUp();
    ~WaitableTimerWakeUp() override;
    WaitableTimerWakeUp(const WaitableTimerWakeUp &) = delete;
    WaitableTimerWakeUp &operator=(const WaitableTimerWakeUp &) = delete;

    void at(qint64 moment) override;
    void cancel() override;

    bool valid() const { return m_timer != nullptr; }
    // The timer, signalled once due: what the system was asked for.
    HANDLE timer() const { return m_timer; }

private:
    HANDLE m_timer = nullptr;
    Once m_saidCannot; // that the machine cannot wake itself, in the log
};
