#pragma once
#include <QObject>
#include <QString>
#include <QtPlugin>
#include <functional>

// What the sound module (platform/sound) gives the program. The module holds
// the whole multimedia stack (Qt Multimedia and, on Linux, FFmpeg or
// GStreamer, PulseAudio and libcanberra; on Windows, Media Foundation) and is
// loaded on the first sound, so that a start that plays none does not pay for
// it. On Linux the program uses it for the error sound, and its sessions play
// in the player process (PlayerHost.h), which loads it too. Errors come back
// as texts; the caller reports them.

// One sound file in the multimedia layer.
class SoundSession : public QObject
{
public:
    using QObject::QObject;
    // Gives the file to the multimedia layer and waits, running the event loop
    // without user input for at most timeoutMs, until it has decided whether
    // it can play it. Returns why it cannot, or an empty text.
    virtual QString load(const QString &absolutePath, int timeoutMs) = 0;
    // From the beginning when the last play reached the end.
    virtual void play() = 0;
    virtual void stop() = 0;
    // True while sound is actually coming out (not merely asked for).
    virtual bool isPlaying() const = 0;
    // How far into the file the sound is, in milliseconds.
    virtual qint64 position() const = 0;

    // Told, from the event loop, whenever isPlaying() or position() may
    // have changed.
    std::function<void()> changed;

    // Told once, from the event loop, when the multimedia layer gives up on a
    // file it had accepted: the file breaks off, the audio device goes away.
    std::function<void(const QString &reason)> failed;
};

class SoundEngine
{
public:
    virtual ~SoundEngine() = default;
    // A new session, owned by parent.
    virtual SoundSession *createSession(QObject *parent) = 0;
    // The desktop's own error sound (DesktopErrorSound.h); returns at once,
    // and does nothing without a sound server.
    virtual void playErrorSound(const QString &applicationName) = 0;
    // Told of each error sound asked of the system, by its name there, and
    // whether the system took it.
    virtual void watchErrorSounds(std::function<void(const QString &sound, bool taken)> witness) = 0;
};

#define SoundEngine_iid "br.com.lumarek.Quarzel.SoundEngine/3"
Q_DECLARE_INTERFACE(SoundEngine, SoundEngine_iid)

// The engine of the module beside the program, loaded on the first call; null
// when it cannot be loaded, with the reason in *error.
SoundEngine *soundEngine(QString *error = nullptr);
