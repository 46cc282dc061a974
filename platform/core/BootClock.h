#pragma once
#include <QtGlobal>
#include <qnamespace.h>
#include <functional>

// Milliseconds on a clock that keeps running while the machine is suspended
// and that no change of the date, the time or the time zone moves: what a
// count must follow to ring on time after a sleep.
qint64 bootClockMs();

// The system's own such clock, one file per platform.
qint64 systemBootClockMs();

// The program's clock from now on: another source of the same milliseconds
// (a clock a test moves by hand); an empty function gives back the system's.
void useBootClock(std::function<qint64()> source);

// The kind of timer that wakes a once-a-second tick on the second of this
// clock without costing the rest of the system anything.
Qt::TimerType secondTimerType();
