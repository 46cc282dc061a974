#include "PlayerProcesses.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QList<qint64> playerProcesses()
{
    const QString player = QFileInfo(QCoreApplication::applicationDirPath() + "/sound/quarzel-player").canonicalFilePath();
    QList<qint64> found;
    // Children are listed per thread of their parent.
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + "/children"));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : children.readAll().split(' ')) {
            if (pid.trimmed().isEmpty())
                continue;
            // A process that has ended but not yet been reaped has no exe.
            if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(QString::fromLatin1(pid.trimmed()))).canonicalFilePath() == player)
                found.append(pid.trimmed().toLongLong());
        }
    }
    return found;
}
