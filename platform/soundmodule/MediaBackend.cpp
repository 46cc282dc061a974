#include "MediaBackend.h"
#include "QtChanges.h"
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

// The name of the backend Qt will make: the one QT_MEDIA_BACKEND names, else
// the one it takes by default (QtChanges.h says which, in which version).
QString wantedKey(const QList<Backend> &found)
{
    QString wanted = qEnvironmentVariable("QT_MEDIA_BACKEND");
    if (QtChanges::mediaBackendNameLowerCased())
        wanted = wanted.toLower();
    if (!wanted.isEmpty())
        return wanted;
    QStringList keys; // each once, in the order Qt finds them
    for (const Backend &backend : found) {
        if (!keys.contains(backend.key))
            keys.append(backend.key);
    }
    if (keys.isEmpty())
        return QString();
    const QString ffmpeg = QStringLiteral("ffmpeg");
    if (QtChanges::ffmpegBackendFirst())
        return keys.contains(ffmpeg) ? ffmpeg : keys.first();
    return keys.first() == ffmpeg && keys.size() > 1 ? keys.at(1) : keys.first();
}

// The plugin Qt will load for it. Qt finds a plugin by its name in any case,
// but the plugin makes its backend only for its own name as written.
const Backend *chosen(const QList<Backend> &found, const QString &wanted)
{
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
        const QString wanted = wantedKey(found);
        const Backend *backend = chosen(found, wanted);
        if (!backend && qEnvironmentVariableIsSet("QT_MEDIA_BACKEND") && !found.isEmpty()) {
            QStringList keys;
            for (const Backend &b : found)
                keys.append(b.key);
            keys.removeDuplicates();
            qCWarning(lcSound).noquote() << "QT_MEDIA_BACKEND names" << wanted << "; Qt has" << keys.join(u' ');
            return QStringLiteral("The media backend \"%1\" that QT_MEDIA_BACKEND names is not one of Qt's here (%2)")
                .arg(qEnvironmentVariable("QT_MEDIA_BACKEND"), keys.join(QStringLiteral(", ")));
        }
        if (!backend) {
            qCWarning(lcSound) << "Qt Multimedia finds no media backend in" << QCoreApplication::libraryPaths();
            return mediaBackendAdvice(QString(), QString());
        }
        // Loaded here as Qt will load it; Qt then finds it loaded.
        QPluginLoader loader(backend->file);
        if (!loader.instance()) {
            qCWarning(lcSound).noquote() << "Qt Multimedia's backend" << QDir::toNativeSeparators(backend->file)
                                         << "cannot be loaded:" << loader.errorString();
            return mediaBackendAdvice(backend->key, loader.errorString());
        }
        return QString();
    }();
    return problem;
}
