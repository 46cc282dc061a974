// Linux: the desktop portal first (it knows the desktop's own power
// settings), else the freedesktop power manager.
#include "SleepHold.h"

std::shared_ptr<SleepHold> portalSleepHold();
std::shared_ptr<SleepHold> powerManagerSleepHold();

std::vector<std::shared_ptr<SleepHold>> systemSleepHolds()
{
    return {portalSleepHold(), powerManagerSleepHold()};
}
