// Linux: Qt's GStreamer backend, from Debian's libqt6multimedia6.
#include "MediaBackend.h"
#include <QMediaPlayer>
#include <QUrl>

QString mediaBackendAdvice(bool found, const QString &reason)
{
    if (!found)
        return QStringLiteral("Qt Multimedia has no media backend on this system; install the package "
                              "libqt6multimedia6 with GStreamer's plugins (base, good, ugly and libav)");
    return QStringLiteral("Qt Multimedia's GStreamer backend cannot be loaded (%1); reinstall the package "
                          "libqt6multimedia6 and GStreamer's libraries")
        .arg(reason);
}

QString setPlayerSource(QMediaPlayer *player, const QString &absolutePath)
{
    // GStreamer reads a local file's URL as that file, '#' and '%' included.
    player->setSource(QUrl::fromLocalFile(absolutePath));
    return QString();
}

QMediaPlayer *playerForNow(QMediaPlayer *)
{
    return nullptr;
}
