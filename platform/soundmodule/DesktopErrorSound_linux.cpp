/*
 * Asks libcanberra for the theme's error sound through one context, made at the first play, reused
 * by later ones and destroyed with the object.
 */
#include "DesktopErrorSound.h"
#include "SoundLog.h"
#include <canberra.h>

DesktopErrorSound::~DesktopErrorSound()
{
    if (m_context)
        ca_context_destroy(static_cast<ca_context *>(m_context));
}

void DesktopErrorSound::play(const QString &applicationName)
{
    if (!m_context) {
        ca_context *made = nullptr;
        // On failure m_context stays null, so the next play tries again; the witness is not told
        // of this attempt.
        if (const int failed = ca_context_create(&made); failed != CA_SUCCESS) {
            qCWarning(lcSound) << "Cannot reach the desktop's sound service:" << ca_strerror(failed);
            return;
        }
        m_context = made;
    }
    const QByteArray name = applicationName.toUtf8();
    // Asynchronous: the sound service plays it while the box waits for the user.
    const int failed = ca_context_play(static_cast<ca_context *>(m_context), 0, CA_PROP_EVENT_ID, "dialog-error",
                                       CA_PROP_APPLICATION_NAME, name.constData(), CA_PROP_EVENT_DESCRIPTION,
                                       "Alarm", nullptr);
    // Success means only that the request was accepted: playback goes on after the call, and a
    // later failure is not reported here.
    if (witness)
        witness(QStringLiteral("dialog-error"), failed == CA_SUCCESS);
    if (failed != CA_SUCCESS)
        qCWarning(lcSound) << "Cannot play the error sound:" << ca_strerror(failed);
}
