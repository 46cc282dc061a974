#include "SoundPlayer.h"
#include "ErrorReport.h"
#include <QAudioOutput>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <cerrno>

namespace {
constexpr int loadTimeoutMs = 5000;
}

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer()
{
    close();
}

QString SoundPlayer::notOpenMessage()
{
    return QStringLiteral("The sound device is not open");
}

void SoundPlayer::close()
{
    // A player whose media failed blocks for a second in stop() or
    // setSource(); deleting it is quick, so a closed player is always a new one.
    delete m_player;
    delete m_output;
    m_firstError.clear();
}

void SoundPlayer::failOpen(QString reason)
{
    close();
    throw ErrorReport(QStringLiteral("Cannot open the sound file \"%1\": %2")
                          .arg(QDir::toNativeSeparators(m_fileName), reason));
}

void SoundPlayer::open()
{
    close();
    const QFileInfo info(m_fileName);
    if (m_fileName.isEmpty() || !info.exists())
        failOpen(qt_error_string(ENOENT));
    if (info.isDir())
        failOpen(qt_error_string(EISDIR));
    if (!info.isFile())
        failOpen(QStringLiteral("Not a regular file"));
    if (QFile probe(m_fileName); !probe.open(QIODevice::ReadOnly))
        failOpen(probe.errorString());
    if (info.size() == 0)
        failOpen(QStringLiteral("The file is empty"));

    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &text) {
                if (m_firstError.isEmpty())
                    m_firstError = text.isEmpty() ? QStringLiteral("Unknown error") : text;
            });

    // The decision comes from the event loop; wait for it here, without user
    // input, so that open reports an unplayable file as the failure it is.
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(m_player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, &loop, [&loop](QMediaPlayer::MediaStatus s) {
        if (s != QMediaPlayer::LoadingMedia && s != QMediaPlayer::NoMedia)
            loop.quit();
    });
    m_player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    if (m_firstError.isEmpty() && m_player->mediaStatus() == QMediaPlayer::LoadingMedia) {
        timeout.start(loadTimeoutMs);
        m_opening = true;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_opening = false;
    }
    if (!m_player)
        failOpen(QStringLiteral("The player was closed while the file was opened"));
    if (!m_firstError.isEmpty())
        failOpen(m_firstError);
    if (m_player->mediaStatus() == QMediaPlayer::InvalidMedia)
        failOpen(m_player->errorString());
    if (m_player->mediaStatus() == QMediaPlayer::LoadingMedia)
        failOpen(QStringLiteral("The multimedia layer did not answer in time"));
}

void SoundPlayer::play()
{
    if (!m_player)
        throw ErrorReport(notOpenMessage());
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia)
        m_player->setPosition(0);
    m_player->play();
}

void SoundPlayer::stop()
{
    if (!m_player)
        throw ErrorReport(notOpenMessage());
    if (!m_firstError.isEmpty()) {
        m_player->pause();
        return;
    }
    m_player->stop();
}

bool SoundPlayer::isPlaying() const
{
    if (!m_player || !m_firstError.isEmpty())
        return false;
    const auto status = m_player->mediaStatus();
    return m_player->playbackState() == QMediaPlayer::PlayingState
           && (status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::BufferingMedia
               || status == QMediaPlayer::LoadedMedia);
}
