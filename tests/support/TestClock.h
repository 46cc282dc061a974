#pragma once
#include "BootClock.h"
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The program's boot clock, moved by the test: it stands still until moved.
class TestClock
{
public:
    TestClock() { useBootClock([this] { return m_now; }); }
    ~TestClock() { useBootClock({}); }
    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;

    void move(qint64 ms) { m_now += ms; }

private:
    qint64 m_now = 1'000'000'000; // well after boot, as on a machine that has run a while
};

// The clock moves by `ms` and `timer` comes due at once, as it does when the
// second has passed; returns once its timeout, and the tick that runs inside
// it, has run. A stopped timer gets no tick.
inline void tickAfter(TestClock &clock, QTimer *timer, qint64 ms = 1000)
{
    clock.move(ms);
    if (!timer->isActive())
        return;
    QSignalSpy timeouts(timer, &QTimer::timeout);
    timer->start(0);
    QVERIFY(timeouts.wait(5000));
}
