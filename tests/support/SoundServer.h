#pragma once
#include <QProcess>
#include <QTemporaryDir>

// A PulseAudio server of the test's own with a null sink. From its start,
// PULSE_SERVER names it (the program's next sound goes there); the name
// before it comes back when it is destroyed. Ended with the test.
class SoundServer
{
public:
    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    // False when the server does not answer within ten seconds.
    bool start();
    // The server ends, as when a sound device goes away.
    void stop();
    // Waits until that many streams play into the server.
    bool waitForStreams(int count);
    // Streams started since the server last started, as the server saw them.
    int streamsStarted();
    QString pactl(const QStringList &arguments) const;

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_events; // pactl subscribe
    QByteArray m_pulseServerBefore;
    bool m_hadPulseServer = false;
};
