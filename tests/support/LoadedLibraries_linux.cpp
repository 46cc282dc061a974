/*
 * Takes the file names out of the process's own memory map.
 */
#include "LoadedLibraries.h"
#include <QFile>
#include <QFileInfo>

QStringList loadedLibraries()
{
    QStringList names;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return names;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString name = QFileInfo(QString::fromLocal8Bit(line.mid(slash))).fileName();
        // A library is usually mapped in several pieces, one line each, so its name is kept once.
        if (!names.contains(name))
            names << name;
    }
    return names;
}
