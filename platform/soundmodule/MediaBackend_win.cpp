// Windows: Qt's Media Foundation backend, multimedia\windowsmediaplugin.dll
// beside the program; Media Foundation itself is part of Windows, but not of
// its N and KN editions without the Media Feature Pack, nor of a Windows
// Server without its Media Foundation feature.
#include "MediaBackend.h"
#include <QFile>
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
    // what kind of file it is.
    auto *file = new QFile(absolutePath, player);
    if (!file->open(QIODevice::ReadOnly)) {
        const QString reason = file->errorString();
        delete file;
        return reason;
    }
    player->setSourceDevice(file, QUrl::fromLocalFile(absolutePath));
    return QString();
}
