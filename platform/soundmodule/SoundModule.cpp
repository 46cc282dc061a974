// The sound module: Qt's media player for the user's own alarm sound and
// the desktop's own error sound.
#include "DesktopErrorSound.h"
#include "MediaBackend.h"
#include "SoundEngine.h"
#include "SoundLog.h"
#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

// Players whose pipeline broke while playing. Destroying one waits on that
// pipeline, for ever when the sound server has gone: each is left as it is
// (one for each such failure in a run), so that the program goes on.
QList<QMediaPlayer *> &brokenPlayers()
{
    static auto *players = new QList<QMediaPlayer *>;
    return *players;
}

class MediaSession : public SoundSession
{
public:
    using SoundSession::SoundSession;

    ~MediaSession() override
    {
        if (m_loaded && !m_firstError.isEmpty()) {
            m_player->disconnect(this);
            m_player->setParent(nullptr);
            brokenPlayers().append(m_player);
        }
    }

    QString load(const QString &absolutePath, int timeoutMs) override
    {
        // Qt ends the program at the first player when it has no backend.
        if (const QString problem = mediaBackendProblem(); !problem.isEmpty())
            return problem;
        m_player = new QMediaPlayer(this);
        m_player->setAudioOutput(new QAudioOutput(m_player));
        watch(m_player);

        // The decision comes from the event loop; wait for it here, without
        // user input, so that an unplayable file is reported as the failure it is.
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(m_player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, &loop, [&loop](QMediaPlayer::MediaStatus s) {
            if (s != QMediaPlayer::LoadingMedia && s != QMediaPlayer::NoMedia)
                loop.quit();
        });
        if (const QString refused = setPlayerSource(m_player, absolutePath); !refused.isEmpty())
            return refused;
        if (m_firstError.isEmpty() && m_player->mediaStatus() == QMediaPlayer::LoadingMedia) {
            timeout.start(timeoutMs);
            const QPointer<MediaSession> alive(this);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
            if (!alive) // closed by a handler meanwhile; the caller sees it
                return QString();
        }
        if (!m_firstError.isEmpty())
            return m_firstError;
        if (m_player->mediaStatus() == QMediaPlayer::InvalidMedia)
            return m_player->errorString();
        if (m_player->mediaStatus() == QMediaPlayer::LoadingMedia)
            return QStringLiteral("The multimedia layer did not answer in time");
        m_loaded = true;
        return QString();
    }

    void play() override
    {
        if (QMediaPlayer *now = playerForNow(m_player)) {
            // One sound at a time: a play while the last one still sounds
            // starts it again.
            if (m_player->playbackState() != QMediaPlayer::StoppedState)
                m_player->stop();
            m_player->disconnect(this);
            watch(now);
            m_player = now;
        }
        if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia)
            m_player->setPosition(0);
        m_player->play();
    }

    void stop() override
    {
        // A failed player is silent already; asked to stop or pause, it
        // waits on its pipeline, for ever when its sound server went away.
        if (!m_firstError.isEmpty())
            return;
        m_player->stop();
    }

    bool isPlaying() const override
    {
        if (!m_firstError.isEmpty())
            return false;
        const auto status = m_player->mediaStatus();
        return m_player->playbackState() == QMediaPlayer::PlayingState
               && (status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::BufferingMedia
                   || status == QMediaPlayer::LoadedMedia);
    }

    qint64 position() const override { return m_player ? m_player->position() : 0; }

private:
    void watch(QMediaPlayer *player)
    {
        const auto tell = [this] {
            if (changed)
                changed();
        };
        connect(player, &QMediaPlayer::playbackStateChanged, this, tell);
        connect(player, &QMediaPlayer::mediaStatusChanged, this, tell);
        connect(player, &QMediaPlayer::positionChanged, this, tell);
        connect(player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
            if (!m_firstError.isEmpty())
                return;
            m_firstError = text.isEmpty() ? QStringLiteral("Unknown error") : text;
            // After the load a failure has no caller to return to.
            if (m_loaded && failed)
                failed(m_firstError);
        });
    }

    QMediaPlayer *m_player = nullptr;
    QString m_firstError;
    bool m_loaded = false;
};

}

class SoundModule : public QObject, public SoundEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SoundEngine_iid)
    Q_INTERFACES(SoundEngine)
public:
    SoundSession *createSession(QObject *parent) override { return new MediaSession(parent); }

    void playErrorSound(const QString &applicationName) override { m_errorSound.play(applicationName); }
    void watchErrorSounds(std::function<void(const QString &, bool)> witness) override
    {
        m_errorSound.witness = std::move(witness);
    }

private:
    DesktopErrorSound m_errorSound;
};

#include "SoundModule.moc"
