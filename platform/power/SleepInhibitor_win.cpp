// Windows: a power request that the system is required (idle sleep held off,
// the display left to its own timeout), with the reason that
// "powercfg /requests" shows; a kernel object of the process, it goes with
// it. Chosen over SetThreadExecutionState, which carries no reason for the
// user to see; that is kept for a Windows that refuses power requests (and
// Wine, which has none), on the GUI thread that asks and lets go.
#include "SleepInhibitor.h"
#include "DesktopLog.h"
#include <qt_windows.h>

namespace {
std::function<void(const QString &)> &witness()
{
    static std::function<void(const QString &)> told;
    return told;
}

void tell(const QString &event)
{
    if (witness())
        witness()(event);
}
}

struct SleepInhibitor::Hold
{
    HANDLE request = nullptr;
    bool executionState = false;
    std::wstring reason;
};

SleepInhibitor::SleepInhibitor(const QString &reason) : m_hold(std::make_shared<Hold>())
{
    m_hold->reason = reason.toStdWString();
    REASON_CONTEXT context{};
    context.Version = POWER_REQUEST_CONTEXT_VERSION;
    context.Flags = POWER_REQUEST_CONTEXT_SIMPLE_STRING;
    context.Reason.SimpleReasonString = m_hold->reason.data();
    HANDLE request = PowerCreateRequest(&context);
    if (request != INVALID_HANDLE_VALUE && request) {
        if (PowerSetRequest(request, PowerRequestSystemRequired)) {
            m_hold->request = request;
            tell(QStringLiteral("held by a power request: ") + reason);
            return;
        }
        CloseHandle(request);
    }
    const QString refused = qt_error_string(int(GetLastError()));
    qCDebug(lcDesktop) << "Windows takes no power request:" << refused;
    if (SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED)) {
        m_hold->executionState = true;
        tell(QStringLiteral("held by the thread's execution state: ") + reason);
        return;
    }
    qCWarning(lcDesktop) << "Nothing holds off the machine's sleep while a count runs: Windows refused it:"
                         << refused;
    tell(QStringLiteral("refused: ") + refused);
}

SleepInhibitor::~SleepInhibitor()
{
    if (m_hold->request) {
        if (!PowerClearRequest(m_hold->request, PowerRequestSystemRequired))
            qCWarning(lcDesktop) << "Windows refused to end the power request:"
                                 << qt_error_string(int(GetLastError()));
        CloseHandle(m_hold->request);
    } else if (m_hold->executionState) {
        SetThreadExecutionState(ES_CONTINUOUS);
    } else {
        return;
    }
    tell(QStringLiteral("released"));
}

void SleepInhibitor::setWitnessForTests(std::function<void(const QString &)> told)
{
    witness() = std::move(told);
}
