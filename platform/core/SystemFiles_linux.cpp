// Linux's loader never searches the working folder, and Linux has no
// mandatory share modes: a file is opened as it is; files in use are
// replaced by new ones, never overwritten.
#include "SystemFiles.h"
#include <QFile>

void restrictLibrarySearch() {}

void markRunning(const QString &) {}

QString runningMarkName(const QString &)
{
    return {};
}

QString openDenyingWriters(QFile &file)
{
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}
