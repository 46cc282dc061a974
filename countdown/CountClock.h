#pragma once
#include <QtGlobal>

// The count's real time: the whole seconds that have passed on the boot clock
// since the count last took them. A tick normally takes one; after a stall or
// a sleep it takes all that passed, and the seconds stay on the grid laid at
// Start, so a long count does not drift.
class CountClock
{
public:
    // Lays the grid at `now`: the first second is due one second later.
    void restart(qint64 now) { m_taken = now; }

    // The whole seconds due at `now`, taken: the next call counts from the
    // last of them. A clock seen going back lays the grid again.
    int take(qint64 now);

    // Milliseconds from `now` to the next second of the grid that a tick at
    // `now` has not yet counted: what a timer is set to for the next tick,
    // also when ticks came late or the machine slept.
    int msToNext(qint64 now) const;

private:
    // A tick that comes a little before its second, as a timer may, is that
    // second's tick.
    static constexpr qint64 Early = 20;
    qint64 m_taken = 0;
};
