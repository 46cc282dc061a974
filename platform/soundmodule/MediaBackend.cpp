#include "MediaBackend.h"
#include "SoundLog.h"
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

namespace {
// What Qt Multimedia's backends declare themselves as.
constexpr char BackendIid[] = "org.qt-project.Qt.QPlatformMediaPlugin";

struct Backend
{
    QString key;
    QString file;
};

// Every backend in Qt's plugin folders, in the order Qt finds them.
QList<Backend> backends()
{
    QList<Backend> found;
    for (const QString &folder : QCoreApplication::libraryPaths()) {
        const QDir dir(folder + QStringLiteral("/multimedia"));
        for (const QFileInfo &file : dir.entryInfoList(QDir::Files, QDir::Name)) {
            if (!QLibrary::isLibrary(file.fileName()))
                continue;
            const QJsonObject meta = QPluginLoader(file.absoluteFilePath()).metaData();
            if (meta.value(QLatin1String("IID")).toString() != QLatin1String(BackendIid))
                continue;
            const QJsonArray keys = meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
            for (const auto &key : keys)
                found.append({key.toString(), file.absoluteFilePath()});
        }
    }
    return found;
}

// The one Qt picks: the one QT_MEDIA_BACKEND names, else the first, passing
// over FFmpeg's (a preview in this Qt) when there is another.
const Backend *chosen(const QList<Backend> &found)
{
    QString wanted = qEnvironmentVariable("QT_MEDIA_BACKEND");
    if (wanted.isEmpty() && !found.isEmpty()) {
        wanted = found.first().key;
        if (wanted == u"ffmpeg" && found.size() > 1)
            wanted = found.at(1).key;
    }
    for (const Backend &backend : found) {
        if (backend.key == wanted)
            return &backend;
    }
    return nullptr;
}
}

QString mediaBackendProblem()
{
    static const QString problem = [] {
        const QList<Backend> found = backends();
        const Backend *backend = chosen(found);
        if (!backend) {
            qCWarning(lcSound) << "Qt Multimedia finds no media backend in" << QCoreApplication::libraryPaths();
            return mediaBackendAdvice(false, QString());
        }
        // Loaded here as Qt will load it; Qt then finds it loaded.
        QPluginLoader loader(backend->file);
        if (!loader.instance()) {
            qCWarning(lcSound).noquote() << "Qt Multimedia's backend" << QDir::toNativeSeparators(backend->file)
                                         << "cannot be loaded:" << loader.errorString();
            return mediaBackendAdvice(true, loader.errorString());
        }
        return QString();
    }();
    return problem;
}
