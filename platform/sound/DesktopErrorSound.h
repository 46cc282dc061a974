#pragma once
#include <QString>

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

private:
    void *m_context = nullptr; // the sound service's, where there is one
};
