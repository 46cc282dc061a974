#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// Holds off the system's own idle sleep for as long as it lives: the machine
// does not suspend for want of input, while the screen may still blank and
// lock, and a sleep the user asks for (the lid, the menu, the power button)
// still happens. The hold is the system's, kept for the program's process:
// it also ends when the program dies. `reason` is what the system's tools
// show for it. Nothing waits: where nobody takes the hold, the log says so
// once. On Linux through the desktop portal (its suspend inhibitor), else the
// freedesktop power manager's Inhibit (KDE, Xfce); on Windows a power
// request (the system required).
class SleepInhibitor
{
public:
    explicit SleepInhibitor(const QString &reason);
    ~SleepInhibitor();
    SleepInhibitor(const SleepInhibitor &) = delete;
    SleepInhibitor &operator=(const SleepInhibitor &) = delete;

    // Tests: told "held <reason>" and "released" as the system is asked.
    static void setWitnessForTests(std::function<void(const QString &)> witness);

    struct Hold; // the platform's own

private:
    std::shared_ptr<Hold> m_hold;
};
