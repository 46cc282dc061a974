#pragma once
#include <utility>

// True the first time only: what the log says once however often it happens.
class Once
{
public:
    bool operator()() { return !std::exchange(m_passed, true); }

private:
    bool m_passed = false;
};
