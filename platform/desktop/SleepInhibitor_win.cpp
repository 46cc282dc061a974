// Windows: a power request that the system is required (idle sleep held off,
// the display left to its own timeout), with the reason that
// "powercfg /requests" shows. A kernel object of the process: it goes with it.
// Chosen over SetThreadExecutionState, which carries no reason and belongs to
// the thread that called it.
#include "SleepInhibitor.h"
#include "DesktopLog.h"
#include <qt_windows.h>

namespace {
std::function<void(const QString &)> &witness()
{
    static std::function<void(const QString &)> told;
    return told;
}
}

struct SleepInhibitor::Hold
{
    HANDLE request = nullptr;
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
    if (request == INVALID_HANDLE_VALUE || !request) {
        qCWarning(lcDesktop) << "Nothing holds off the machine's sleep while a count runs: no power request:"
                             << qt_error_string(int(GetLastError()));
        return;
    }
    if (!PowerSetRequest(request, PowerRequestSystemRequired)) {
        qCWarning(lcDesktop) << "Nothing holds off the machine's sleep while a count runs: Windows refused "
                                "the power request:"
                             << qt_error_string(int(GetLastError()));
        CloseHandle(request);
        return;
    }
    m_hold->request = request;
    if (witness())
        witness()(QStringLiteral("held ") + reason);
}

SleepInhibitor::~SleepInhibitor()
{
    if (!m_hold->request)
        return;
    if (!PowerClearRequest(m_hold->request, PowerRequestSystemRequired))
        qCWarning(lcDesktop) << "Windows refused to end the power request:" << qt_error_string(int(GetLastError()));
    CloseHandle(m_hold->request);
    if (witness())
        witness()(QStringLiteral("released"));
}

void SleepInhibitor::setWitnessForTests(std::function<void(const QString &)> told)
{
    witness() = std::move(told);
}
