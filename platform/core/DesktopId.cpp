#include "DesktopId.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

QString desktopIdFor(const QString &portableProgram)
{
    const QString entry = QString::fromLatin1(DesktopEntryName);
    if (portableProgram.isEmpty())
        return entry;
    // One id per place: two portable copies in two folders are two programs
    // to the taskbar, as their pins start two different files. Windows
    // compares paths without case; an id has no spaces and at most 128
    // characters.
    const QString place = QDir::toNativeSeparators(QFileInfo(portableProgram).absoluteFilePath()).toCaseFolded();
    const QByteArray digest = QCryptographicHash::hash(place.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return entry + QStringLiteral(".Portable.") + QString::fromLatin1(digest);
}
