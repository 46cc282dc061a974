#include "CountClock.h"
#include <limits>

int CountClock::take(qint64 now)
{
    // Up to Early before the last second taken is that second's own tick
    // seen again, not a clock gone back.
    if (now + Early < m_taken) {
        m_taken = now;
        return 0;
    }
    const qint64 seconds = (now - m_taken + Early) / 1000;
    m_taken += seconds * 1000;
    return int(qMin<qint64>(seconds, std::numeric_limits<int>::max()));
}

int CountClock::msToNext(qint64 now) const
{
    if (now + Early < m_taken) // the clock went back: take() lays the grid again there
        return 1000;
    const qint64 next = m_taken + ((now - m_taken + Early) / 1000 + 1) * 1000;
    return int(next - now);
}
