#include "BootClock.h"
#include <windows.h>

qint64 systemBootClockMs()
{
    // Milliseconds since Windows started, sleep and hibernation included (an
    // "unbiased" clock, like Qt's own, stands still while the machine sleeps).
    return qint64(GetTickCount64());
}
