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

Qt::TimerType secondTimerType()
{
    // On Linux a precise timer is only a deadline in Qt's own event loop: it
    // costs the rest of the system nothing, while a coarse one may slip by
    // 5 % of its interval at each tick.
    return Qt::PreciseTimer;
}
