#include "BootClock.h"

namespace {
std::function<qint64()> &testSource()
{
    static std::function<qint64()> source;
    return source;
}
}

qint64 bootClockMs()
{
    if (const auto &source = testSource())
        return source();
    return systemBootClockMs();
}

void setBootClockForTests(std::function<qint64()> source)
{
    testSource() = std::move(source);
}
