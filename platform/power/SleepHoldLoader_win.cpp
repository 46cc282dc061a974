// Windows: a power request, else the thread's execution state.
#include "SleepHold.h"

std::shared_ptr<SleepHold> powerRequestSleepHold();
std::shared_ptr<SleepHold> executionStateSleepHold();

std::vector<std::shared_ptr<SleepHold>> systemSleepHolds()
{
    return {powerRequestSleepHold(), executionStateSleepHold()};
}
