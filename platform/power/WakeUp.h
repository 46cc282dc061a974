#pragma once
#include <QtGlobal>
#include <functional>
#include <memory>

// Asks the system to wake the machine from a sleep at a moment of the boot
// clock, where it lets a program ask: on Windows a waitable timer that
// resumes the system (Windows' "Allow wake timers" decides), on Linux KDE's
// power management. Elsewhere the log says once that nothing can. A new
// moment replaces the last one; the request ends with cancel() or the object.
class WakeUp
{
public:
    WakeUp();
    ~WakeUp();
    WakeUp(const WakeUp &) = delete;
    WakeUp &operator=(const WakeUp &) = delete;

    void at(qint64 moment);
    void cancel();

    // Tests: what the system holds for the request (Windows: the timer's handle).
    void *handleForTests() const;

private:
    struct Request; // the platform's own
    std::shared_ptr<Request> m_request;
};
