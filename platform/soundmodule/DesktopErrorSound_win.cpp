#include "DesktopErrorSound.h"
#include "SoundLog.h"
#include <qt_windows.h>

DesktopErrorSound::~DesktopErrorSound() = default;

void DesktopErrorSound::play(const QString &)
{
    // The sound the user chose for "Critical Stop" in the sound settings;
    // asynchronous, as for a system error box.
    const bool taken = MessageBeep(MB_ICONHAND);
    if (witness)
        witness(QStringLiteral("MB_ICONHAND"), taken);
    if (!taken)
        qCWarning(lcSound) << "Cannot play the error sound:" << qt_error_string(int(GetLastError()));
    else
        qCDebug(lcSound) << "Asked Windows for its error sound (MessageBeep, MB_ICONHAND)";
}
