// Windows: the thread's execution state, for a Windows that refuses power
// requests (and Wine, which has none), on the GUI thread that asks and lets go.
#include "SleepHold.h"
#include <qt_windows.h>

namespace {
class ExecutionStateSleepHold : public SleepHold
{
public:
    std::shared_ptr<void> hold(const QString &, Refused refused) override
    {
        if (SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED))
            return heldUntilDropped([] { SetThreadExecutionState(ES_CONTINUOUS); });
        refused(QStringLiteral("Windows refused it: ") + qt_error_string(int(GetLastError())));
        return nullptr;
    }
};
}

std::shared_ptr<SleepHold> executionStateSleepHold()
{
    return std::make_shared<ExecutionStateSleepHold>();
}
