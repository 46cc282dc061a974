#include "WakeUp.h"
#include <utility>

namespace {
std::shared_ptr<WakeUp> &chosen()
{
    static std::shared_ptr<WakeUp> way;
    return way;
}
}

std::shared_ptr<WakeUp> wakeUp()
{
    static const std::shared_ptr<WakeUp> system = systemWakeUp();
    return chosen() ? chosen() : system;
}

void useWakeUp(std::shared_ptr<WakeUp> way)
{
    chosen() = std::move(way);
}
