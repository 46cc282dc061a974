// Windows: Qt's Media Foundation backend, multimedia\windowsmediaplugin.dll
// beside the program; Media Foundation itself is part of Windows, but not of
// its N and KN editions without the Media Feature Pack, nor of a Windows
// Server without its Media Foundation feature.
#include "MediaBackend.h"
#include "SoundLog.h"
#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <qt_windows.h>

QString mediaBackendAdvice(const QString &backend, const QString &reason)
{
    if (HMODULE mediaFoundation = LoadLibraryExW(L"mfplat.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        FreeLibrary(mediaFoundation);
    } else {
        return QStringLiteral("Windows' Media Foundation is not installed. On Windows N and KN editions "
                              "install the Media Feature Pack (Settings, Apps, Optional features); on "
                              "Windows Server, the Media Foundation feature");
    }
    if (backend.isEmpty())
        return QStringLiteral("Qt's media backend (multimedia\\windowsmediaplugin.dll beside the program) "
                              "is missing; reinstall Quarzel");
    return QStringLiteral("Qt's media backend cannot be loaded (%1); reinstall Quarzel").arg(reason);
}

QString setPlayerSource(QMediaPlayer *player, const QString &absolutePath)
{
    // Given a URL, Qt's backend hands Media Foundation its text, in which a
    // '#' in the name reads "%23": the file itself, opened here, is what the
    // backend reads instead (as it reads Qt's resources), the URL only says
    // what kind of file it is, by its name.
    auto *file = new QFile(absolutePath, player);
    if (!file->open(QIODevice::ReadOnly)) {
        const QString reason = file->errorString();
        delete file;
        return reason;
    }
    // Not a file: URL. For one, Qt's session builds the audio branch again
    // at the first play, reusing the resolved topology, which Wine's Media
    // Foundation cannot do for a stream it had to convert (an MP3's first
    // play failed there). That rebuild is for an output changed after the
    // load; playerForNow() makes a player for the output of the moment.
    QUrl kind = QUrl::fromLocalFile(absolutePath);
    kind.setScheme(QStringLiteral("quarzel-sound"));
    player->setSourceDevice(file, kind);
    return QString();
}

QMediaPlayer *playerForNow(QMediaPlayer *opened)
{
    // Media Foundation's audio renderer is made at the load for the endpoint
    // that the QAudioOutput names: the default output device of the moment
    // the player was made, at Start (QMediaDevices asks Windows at each
    // call, QAudioOutput keeps the answer). The alarm gets a player of its
    // own made now, for the default of this moment, so that it rings where
    // the user listens. Start's stays loaded: under Wine, a player loaded
    // after one was closed plays a tenth of a second and falls silent.
    const auto *file = opened->findChild<QFile *>(QString(), Qt::FindDirectChildrenOnly); // setPlayerSource()'s
    const QAudioDevice now = QMediaDevices::defaultAudioOutput();
    if (!file || now.isNull())
        return nullptr;
    // A file of its own (Media Foundation reads a device from where it left
    // it), and the one that Start opened: Windows lets nobody delete, rename
    // or replace a file that Start's, still open, holds without
    // FILE_SHARE_DELETE, as Qt opens every file.
    auto *player = new QMediaPlayer(opened->parent());
    auto *again = new QFile(file->fileName(), player);
    if (!again->open(QIODevice::ReadOnly)) {
        qCWarning(lcSound).noquote() << "Cannot open the sound file again for the output device"
                                     << now.description() << ":" << again->errorString();
        delete player;
        return nullptr;
    }
    qCDebug(lcSound).noquote() << "Loading the sound again for the output device" << now.description();
    player->setAudioOutput(new QAudioOutput(now, player));
    player->setSourceDevice(again, opened->source());
    return player;
}
