// Windows: a waitable timer that resumes the system at its due time (if
// "Allow wake timers" in the power options lets it), due at the alarm's
// moment on the system's clock.
#include "WakeUp.h"
#include "BootClock.h"
#include "DesktopLog.h"
#include <qt_windows.h>
#include <utility>

struct WakeUp::Request
{
    HANDLE timer = nullptr;
};

WakeUp::WakeUp() : m_request(std::make_shared<Request>())
{
    // Manual reset: once due it stays signalled, whoever looks later.
    m_request->timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
    if (!m_request->timer)
        qCWarning(lcDesktop) << "Cannot make a timer to wake the machine:" << qt_error_string(int(GetLastError()));
}

WakeUp::~WakeUp()
{
    if (m_request->timer) {
        CancelWaitableTimer(m_request->timer);
        CloseHandle(m_request->timer);
    }
}

void WakeUp::at(qint64 moment)
{
    if (!m_request->timer)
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
    if (!SetWaitableTimer(m_request->timer, &due, 0, nullptr, nullptr, TRUE)) {
        qCWarning(lcDesktop) << "Cannot ask Windows to wake the machine for the alarm:"
                             << qt_error_string(int(GetLastError()));
        return;
    }
    // Set, but the machine cannot wake for it (no such support in its firmware).
    if (GetLastError() == ERROR_NOT_SUPPORTED) {
        static bool said = false;
        if (!std::exchange(said, true))
            qCWarning(lcDesktop) << "This machine cannot wake itself for the alarm";
    }
}

void WakeUp::cancel()
{
    if (m_request->timer)
        CancelWaitableTimer(m_request->timer);
}

void *WakeUp::handleForTests() const
{
    return m_request->timer;
}
