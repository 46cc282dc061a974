#include "SystemFiles.h"
#include "CoreLog.h"
#include <QDir>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <io.h>
#include <qt_windows.h>
#include <sddl.h>

void restrictLibrarySearch()
{
    // The program's folder, System32 and folders added on purpose: what
    // LoadLibrary looks through from now on. Qt's plugins and the sound
    // module are loaded by their full paths, and what they import sits
    // beside the program or in System32.
    if (!SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS))
        qCWarning(lcCore) << "Cannot keep the working folder out of the library search:"
                          << qt_error_string(int(GetLastError()));
}

namespace {
// The form Qt itself hands Windows for every file: "\\?\C:\..." or
// "\\?\UNC\server\share\...", which is not bound to MAX_PATH.
QString longPathForm(const QString &fileName)
{
    const QString path = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(fileName).absoluteFilePath()));
    if (path.startsWith(QStringLiteral("\\\\?\\")) || path.startsWith(QStringLiteral("\\\\.\\")))
        return path;
    if (path.startsWith(QStringLiteral("\\\\")))
        return QStringLiteral("\\\\?\\UNC\\") + path.mid(2);
    return QStringLiteral("\\\\?\\") + path;
}

// What Windows answers for `path` as a full, long-named path, through `call`
// (GetFullPathNameW or GetLongPathNameW style: the size needed first).
template <typename Call> QString askPath(const QString &path, Call call)
{
    const auto *in = reinterpret_cast<LPCWSTR>(path.utf16());
    QString out(int(call(in, nullptr, 0)), QChar());
    if (out.isEmpty())
        return {};
    out.resize(int(call(in, reinterpret_cast<LPWSTR>(out.data()), DWORD(out.size()))));
    return out;
}
}

QString openDenyingWriters(QFile &file)
{
    // Qt shares a file it reads with writers too; a list read while another
    // program writes it could be read half old and half new.
    const QString path = longPathForm(file.fileName());
    HANDLE handle = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return qt_error_string(int(GetLastError()));
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY);
    if (fd == -1) {
        CloseHandle(handle);
        return qt_error_string(ERROR_TOO_MANY_OPEN_FILES);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        _close(fd);
        return file.errorString();
    }
    return QString();
}

QString runningMarkName(const QString &folder)
{
    // The installer reaches the same name with the same calls: the folder's
    // full path in its long form (an installer may be given "PROGRA~1"),
    // without a closing backslash, upper-cased as Windows compares names
    // (the invariant locale: every user's language gives the same), its
    // UTF-16 hashed with SHA-256. A hash, as a mutex name is bounded and a
    // folder's path is not.
    QString path = QDir::toNativeSeparators(folder);
    const QString full = askPath(path, [](LPCWSTR in, LPWSTR out, DWORD size) {
        return GetFullPathNameW(in, size, out, nullptr);
    });
    if (!full.isEmpty())
        path = full;
    const QString longForm = askPath(path, [](LPCWSTR in, LPWSTR out, DWORD size) {
        return GetLongPathNameW(in, out, size);
    });
    if (!longForm.isEmpty())
        path = longForm;
    while (path.size() > 3 && path.endsWith(u'\\'))
        path.chop(1);
    QString upper(path.size(), QChar());
    if (!path.isEmpty()
        && LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, reinterpret_cast<LPCWSTR>(path.utf16()),
                         int(path.size()), reinterpret_cast<LPWSTR>(upper.data()), int(upper.size()), nullptr,
                         nullptr, 0)
               != int(path.size()))
        upper = path.toUpper();
    const QByteArray units(reinterpret_cast<const char *>(upper.utf16()), upper.size() * 2);
    return QStringLiteral("Quarzel.Running.")
           + QString::fromLatin1(QCryptographicHash::hash(units, QCryptographicHash::Sha256).toHex().left(32));
}

void markRunning(const QString &folder)
{
    // Anyone may wait on the mark and so open it, no one else may change
    // it: a second user's copy of the same folder then holds it too, and it
    // lasts while any copy runs. The handles are never closed: the marks
    // end with the process.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;0x00100000;;;WD)", SDDL_REVISION_1, &descriptor,
                                                              nullptr))
        descriptor = nullptr;
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor, FALSE};
    const QString name = runningMarkName(folder);
    for (const QString &space : {QStringLiteral("Global\\"), QStringLiteral("Local\\")}) {
        const QString mark = space + name;
        if (!CreateMutexExW(descriptor ? &attributes : nullptr, reinterpret_cast<LPCWSTR>(mark.utf16()), 0,
                            SYNCHRONIZE))
            qCWarning(lcCore) << "Cannot mark the program as running for installers:" << mark
                              << qt_error_string(int(GetLastError()));
    }
    if (descriptor)
        LocalFree(descriptor);
}
