#include "BootClock.h"

namespace {
std::function<qint64()> &chosenSource()
{
    static std::function<qint64()> source;
    return source;
}
}

qint64 bootClockMs()
{
    if (const auto &source = chosenSource())
        return source();
    return systemBootClockMs();
}

void useBootClock(std::function<qint64()> source)
{
    chosenSource() = std::move(source);
}
