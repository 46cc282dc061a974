#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include "SoundEngine.h"

// Plays one MP3 or WMA file given by a local path, with the synchronous
// open / play / stop that the alarm needs over Qt's asynchronous player
// (which lives in the sound module, loaded on the first open).
// Every failure is an ErrorReport.
class SoundPlayer : public QObject
{
    Q_OBJECT
public:
    explicit SoundPlayer(QObject *parent = nullptr);
    ~SoundPlayer() override;

    void setFileName(const QString &path) { m_fileName = path; }

    // Closes what is open, then opens the file and waits (a short, bounded
    // time) until the multimedia layer has decided whether it can play it.
    void open();
    // Starts playing and returns at once; from the beginning when the last
    // play reached the end.
    void play();
    void stop();

    bool isOpen() const { return m_session != nullptr; }
    // True while open() waits for the multimedia layer's decision; events
    // (timer ticks among them) are delivered meanwhile.
    bool isOpening() const { return m_opening; }
    // True while sound is actually coming out (not merely asked for).
    bool isPlaying() const;
    // How far into the file the sound is, in milliseconds.
    qint64 position() const;

    static QString notOpenMessage();

signals:
    // Said at each play() of the open file, as its sound is asked for (it
    // comes out a moment later).
    void starting();
    // The open file can no longer be played (it breaks off, the audio device
    // went away): said when it happens, and again at each later play().
    void failed(const QString &reason);

private:
    void close();
    [[noreturn]] void failOpen(QString reason);

    QString m_fileName;
    QPointer<SoundSession> m_session;
    bool m_opening = false;
    QString m_failure; // why the open file stopped playing, once it has
};
