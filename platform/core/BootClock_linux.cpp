#include "BootClock.h"
#include <QElapsedTimer>
#include <ctime>

qint64 systemBootClockMs()
{
    // Qt's clocks (QElapsedTimer, QDeadlineTimer, timers) stand still while
    // the machine sleeps; this one does not.
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0)
        return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    static QElapsedTimer fallback; // a kernel without it (before 2.6.39)
    if (!fallback.isValid())
        fallback.start();
    return fallback.elapsed();
}
