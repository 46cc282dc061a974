// Linux's loader never searches the working folder, and Linux has no
// mandatory share modes: a file is opened as it is.
#include "SystemFiles.h"
#include <QFile>

void restrictLibrarySearch() {}

QString openDenyingWriters(QFile &file)
{
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}
