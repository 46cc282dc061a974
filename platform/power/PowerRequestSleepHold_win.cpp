// Windows: a power request that the system is required (idle sleep held off,
// the display left to its own timeout), with the reason that
// "powercfg /requests" shows; a kernel object of the process, it goes with
// it. Chosen over the thread's execution state, which carries no reason for
// the user to see.
#include "DesktopLog.h"
#include "SleepHold.h"
#include <qt_windows.h>
#include <string>

namespace {
class PowerRequestSleepHold : public SleepHold
{
public:
    std::shared_ptr<void> hold(const QString &reason, Refused refused) override
    {
        std::wstring text = reason.toStdWString();
        REASON_CONTEXT context{};
        context.Version = POWER_REQUEST_CONTEXT_VERSION;
        context.Flags = POWER_REQUEST_CONTEXT_SIMPLE_STRING;
        context.Reason.SimpleReasonString = text.data();
        HANDLE request = PowerCreateRequest(&context);
        if (request != INVALID_HANDLE_VALUE && request) {
            if (PowerSetRequest(request, PowerRequestSystemRequired))
                return heldUntilDropped([request] {
                    if (!PowerClearRequest(request, PowerRequestSystemRequired))
                        qCWarning(lcDesktop) << "Windows refused to end the power request:"
                                             << qt_error_string(int(GetLastError()));
                    CloseHandle(request);
                });
            CloseHandle(request);
        }
        const QString why = qt_error_string(int(GetLastError()));
        qCDebug(lcDesktop) << "Windows takes no power request:" << why;
        refused(QStringLiteral("Windows refused it: ") + why);
        return nullptr;
    }
};
}

std::shared_ptr<SleepHold> powerRequestSleepHold()
{
    return std::make_shared<PowerRequestSleepHold>();
}
