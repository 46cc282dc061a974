#include "BootClock.h"
#include <QElapsedTimer>
#include <ctime>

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
#ifdef CLOCK_BOOTTIME
    // Qt's clocks (QElapsedTimer, QDeadlineTimer, timers) stand still while
    // the machine sleeps; this one does not.
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0)
        return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
#endif
    static QElapsedTimer fallback;
    if (!fallback.isValid())
        fallback.start();
    return fallback.elapsed();
}

void setBootClockForTests(std::function<qint64()> source)
{
    testSource() = std::move(source);
}
