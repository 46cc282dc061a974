#include "CountClock.h"
#include <algorithm>
#include <limits>

int CountClock::take(qint64 now)
{
    if (now < m_taken) {
        m_taken = now;
        return 0;
    }
    const qint64 seconds = (now - m_taken + Early) / 1000;
    m_taken += seconds * 1000;
    return int(qMin<qint64>(seconds, std::numeric_limits<int>::max()));
}

int CountClock::msToNext(qint64 now) const
{
    return int(std::clamp<qint64>(m_taken + 1000 - now, 0, 1000));
}
