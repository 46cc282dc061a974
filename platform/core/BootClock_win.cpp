#include "BootClock.h"
#include <windows.h>

qint64 systemBootClockMs()
{
    // Milliseconds since Windows started, sleep and hibernation included
    // (the interrupt time with the time asleep). Qt's own clock on Windows
    // is the performance counter, another clock, never mixed with this one.
    return qint64(GetTickCount64());
}

Qt::TimerType secondTimerType()
{
    // A precise timer is a multimedia timer on Windows, which raises the
    // whole system's timer resolution to 1 ms for as long as it runs: every
    // program's timers and the processor's sleep pay for it. An ordinary
    // timer may come up to 5 % of its interval late (coalesced with others)
    // plus one system tick (about 16 ms): the tick is set again on the
    // clock's second each time, so the lateness never adds up.
    return Qt::CoarseTimer;
}
