#pragma once
#include "BootClock.h"

// The program's boot clock, moved by the test: it stands still until moved.
class TestClock
{
public:
    TestClock() { setBootClockForTests([this] { return m_now; }); }
    ~TestClock() { setBootClockForTests({}); }
    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;

    void move(qint64 ms) { m_now += ms; }

private:
    qint64 m_now = 1'000'000'000; // well after boot, as on a machine that has run a while
};
