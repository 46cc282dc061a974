#pragma once
#include <QtGlobal>
#include <memory>

// One way of asking the system to wake the machine from a sleep at a moment
// of the boot clock: on Windows a waitable timer that resumes the system
// (Windows' "Allow wake timers" decides), on Linux KDE's power management;
// where there is none, nothing. A new moment replaces the last one; the
// request ends with cancel().
class WakeUp
{
public:
    virtual ~WakeUp() = default;
    virtual void at(qint64 moment) = 0;
    virtual void cancel() = 0;
};

// The way this system offers (the platform's loader), or nothing's.
std::shared_ptr<WakeUp> systemWakeUp();

// The way a count uses: the system's, unless useWakeUp() chose another.
std::shared_ptr<WakeUp> wakeUp();
void useWakeUp(std::shared_ptr<WakeUp> way);

// Where nothing can wake the machine.
class NullWakeUp : public WakeUp
{
public:
    void at(qint64) override {}
    void cancel() override {}
};
