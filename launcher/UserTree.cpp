#include "UserTree.h"
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {
QString cannot(const QString &what, const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot %1 \"%2\": %3").arg(what, QDir::toNativeSeparators(path), reason);
}

QString copyFile(const QString &from, const QString &to, bool onlyWhenMissing)
{
    if (onlyWhenMissing && QFileInfo::exists(to))
        return {};
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return cannot(QStringLiteral("read"), from, source.errorString());
    const QByteArray bytes = source.readAll();
    if (!onlyWhenMissing) {
        if (QFile current(to); current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
            return {};
    }
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() || !target.commit())
        return cannot(QStringLiteral("write"), to, target.errorString());
    return {};
}
}

QString UserTree::prepare() const
{
    for (const char *folder : {"bin", "config", "idiomas"}) {
        const QString path = m_root + u'/' + QLatin1String(folder);
        if (!QDir().mkpath(path) || !QFileInfo(path).isWritable())
            return cannot(QStringLiteral("create the folder"), path,
                          QFileInfo(path).isDir() ? QStringLiteral("Permission denied")
                                                  : QStringLiteral("It cannot be made"));
    }
    const struct { const char *file; bool usersOwn; } files[] = {
        {"config/interface.conf", true},
        {"idiomas/edit.idioma", true},
        {"idiomas/pt.idioma", false},
        {"idiomas/en.idioma", false},
    };
    for (const auto &f : files) {
        const QString name = QLatin1String(f.file);
        if (QString failure = copyFile(m_shipped + u'/' + name, m_root + u'/' + name, f.usersOwn);
            !failure.isEmpty())
            return failure;
    }
    return {};
}
