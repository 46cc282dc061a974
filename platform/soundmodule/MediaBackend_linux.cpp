// Linux: Qt's FFmpeg or GStreamer backend, both from libqt6multimedia6.
#include "MediaBackend.h"
#include "QtChanges.h"
#include <QMediaPlayer>
#include <QUrl>

QString mediaBackendAdvice(const QString &backend, const QString &reason)
{
    // The packages are Debian's: Qt 6.4 is Debian 12's, which plays through
    // GStreamer's plugins; Debian 13's Qt 6.8 has FFmpeg's backend alone,
    // with FFmpeg's libraries as its package's own dependencies.
    const bool ffmpeg = backend.isEmpty() ? QtChanges::ffmpegBackendFirst() : backend == u"ffmpeg";
    if (backend.isEmpty() && ffmpeg)
        return QStringLiteral("Qt Multimedia has no media backend on this system; install the package "
                              "libqt6multimedia6, which brings Qt's FFmpeg backend");
    if (backend.isEmpty())
        return QStringLiteral("Qt Multimedia has no media backend on this system; install the package "
                              "libqt6multimedia6 with GStreamer's plugins (gstreamer1.0-plugins-base, "
                              "gstreamer1.0-plugins-good, gstreamer1.0-plugins-ugly and gstreamer1.0-libav)");
    if (ffmpeg)
        return QStringLiteral("Qt Multimedia's FFmpeg backend cannot be loaded (%1); reinstall the package "
                              "libqt6multimedia6 and FFmpeg's libraries (libavcodec, libavformat)")
            .arg(reason);
    return QStringLiteral("Qt Multimedia's %1 backend cannot be loaded (%2); reinstall the package "
                          "libqt6multimedia6 and GStreamer's libraries")
        .arg(backend == u"gstreamer" ? QStringLiteral("GStreamer") : backend, reason);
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
