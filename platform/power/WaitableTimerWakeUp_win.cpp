#include "WaitableTimerWakeUp_win.h"
#include "Once.h"
#include "BootClock.h"
#include "DesktopLog.h"
#include <qt_windows.h>
#include <utility>

WaitableTimerWakeUp::WaitableTimerWakeUp()
{
    // Manual reset: once due it stays signalled, whoever looks later.
    m_timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
    if (!m_timer)
        qCWarning(lcDesktop) << "Cannot make a timer to wake the machine:" << qt_error_string(int(GetLastError()));
}

WaitableTimerWakeUp::~WaitableTimerWakeUp()
{
    if (m_timer) {
        CancelWaitableTimer(m_timer);
        CloseHandle(m_timer);
    }
}

void WaitableTimerWakeUp::at(qint64 moment)
{
    if (!m_timer)
        return;
    // Absolute, in the system's time (100 ns since 1601, UTC): a relative
    // time would not count while the machine sleeps.
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER when;
    when.LowPart = now.dwLowDateTime;
    when.HighPart = now.dwHighDateTime;
    const qint64 ahead = qMax<qint64>(0, moment - bootClockMs());
    when.QuadPart += ULONGLONG(ahead) * 10'000;
    LARGE_INTEGER due;
    due.QuadPart = LONGLONG(when.QuadPart);
    if (!SetWaitableTimer(m_timer, &due, 0, nullptr, nullptr, TRUE)) {
        qCWarning(lcDesktop) << "Cannot ask Windows to wake the machine for the alarm:"
                             << qt_error_string(int(GetLastError()));
        return;
    }
    // Set, but the machine cannot wake for it (no such support in its firmware).
    if (GetLastError() == ERROR_NOT_SUPPORTED) {
        if (m_saidCannot())
            qCWarning(lcDesktop) << "This machine cannot wake itself for the alarm";
    }
}

void WaitableTimerWakeUp::cancel()
{
    if (m_timer)
        CancelWaitableTimer(m_timer);
}

std::shared_ptr<WakeUp> systemWakeUp()
{
    auto timer = std::make_shared<WaitableTimerWakeUp>();
    if (timer->valid())
        return timer;
    return std::make_shared<NullWakeUp>();
}
