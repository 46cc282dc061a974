#pragma once
#include <QString>
#include <functional>

// The desktop's own error sound, as the sound module plays it: the sound
// theme's "dialog-error" event through libcanberra on Linux, the system's
// error sound (MessageBeep) on Windows. Returns at once.
class DesktopErrorSound
{
public:
    DesktopErrorSound() = default;
    ~DesktopErrorSound();
    DesktopErrorSound(const DesktopErrorSound &) = delete;
    DesktopErrorSound &operator=(const DesktopErrorSound &) = delete;

    void play(const QString &applicationName);

    // Told of each sound asked of the system (its name there) and whether
    // the system took it.
    std::function<void(const QString &sound, bool taken)> witness;

private:
    void *m_context = nullptr; // the sound service's, where there is one
};
