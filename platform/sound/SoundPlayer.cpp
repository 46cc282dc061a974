#include "SoundPlayer.h"
#include "SystemError.h"
#include "ErrorReport.h"
#include "PlayerHost.h"
#include "SoundEngine.h"
#include "SoundLog.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <utility>

namespace {
constexpr int loadTimeoutMs = 5000;
}

SoundEngine *soundEngine(QString *error)
{
    // Only from the program's own folder: no search path decides which code
    // plays the alarm.
    static const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/sound/quarzel-sound");
    static QPluginLoader loader(path);
    auto *engine = qobject_cast<SoundEngine *>(loader.instance()); // loaded once, then kept
    if (!engine) {
        const QString why = QStringLiteral("The sound module \"%1\" cannot be loaded: %2")
                                .arg(QDir::toNativeSeparators(path), loader.errorString());
        // Asked again at every Start and alarm; said once.
        static bool said = false;
        if (!std::exchange(said, true))
            qCWarning(lcSound).noquote() << why;
        if (error)
            *error = why;
    }
    return engine;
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
    delete m_session;
    m_failure.clear();
}

void SoundPlayer::failOpen(QString reason)
{
    qCWarning(lcSound).noquote() << "Cannot open the sound file" << QDir::toNativeSeparators(m_fileName) << ":"
                                 << reason;
    close();
    throw ErrorReport(QStringLiteral("Cannot open the sound file \"%1\": %2")
                          .arg(QDir::toNativeSeparators(m_fileName), reason));
}

void SoundPlayer::open()
{
    close();
    const QFileInfo info(m_fileName);
    if (m_fileName.isEmpty() || !info.exists())
        failOpen(SystemError::noSuchFile());
    if (info.isDir())
        failOpen(SystemError::isAFolder());
    if (!info.isFile())
        failOpen(QStringLiteral("Not a regular file"));
    if (QFile probe(m_fileName); !probe.open(QIODevice::ReadOnly))
        failOpen(probe.errorString());
    if (info.size() == 0)
        failOpen(QStringLiteral("The file is empty"));

    QString error;
    SoundEngine *engine = soundEngine(&error);
    if (!engine)
        failOpen(error);
    m_session = createPlayerSession(*engine, this);
    m_session->failed = [this](const QString &reason) {
        m_failure = reason;
        qCWarning(lcSound).noquote() << "The sound file" << QDir::toNativeSeparators(m_fileName)
                                     << "cannot be played any more:" << reason;
        emit failed(reason);
    };
    m_opening = true;
    error = m_session->load(info.absoluteFilePath(), loadTimeoutMs);
    m_opening = false;
    if (!m_session)
        failOpen(QStringLiteral("The player was closed while the file was opened"));
    if (!error.isEmpty())
        failOpen(error);
    qCDebug(lcSound).noquote() << "Opened the sound file" << QDir::toNativeSeparators(m_fileName);
}

void SoundPlayer::play()
{
    if (!m_session)
        throw ErrorReport(notOpenMessage());
    if (!m_failure.isEmpty()) { // never again: it would wait on a broken pipeline
        emit failed(m_failure);
        return;
    }
    qCDebug(lcSound).noquote() << "Playing the sound file" << QDir::toNativeSeparators(m_fileName);
    emit starting();
    m_session->play();
}

void SoundPlayer::stop()
{
    if (!m_session)
        throw ErrorReport(notOpenMessage());
    m_session->stop();
}

bool SoundPlayer::isPlaying() const
{
    return m_session && m_session->isPlaying();
}

qint64 SoundPlayer::position() const
{
    return m_session ? m_session->position() : 0;
}
