#include "SystemFiles.h"
#include "CoreLog.h"
#include <QDir>
#include <QFile>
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

QString openDenyingWriters(QFile &file)
{
    // Qt shares a file it reads with writers too; a list read while another
    // program writes it could be read half old and half new.
    const QString path = QDir::toNativeSeparators(file.fileName());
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

void markRunning(const QString &name)
{
    // Anyone may wait on the mark and so open it, no one else may change
    // it: a second user's copy then holds it too, and it lasts while any
    // copy runs. The handle is never closed: the mark ends with the process.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;0x00100000;;;WD)", SDDL_REVISION_1, &descriptor,
                                                              nullptr))
        descriptor = nullptr;
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor, FALSE};
    const QString global = QStringLiteral("Global\\") + name;
    HANDLE mark = CreateMutexExW(descriptor ? &attributes : nullptr, reinterpret_cast<LPCWSTR>(global.utf16()), 0,
                                 SYNCHRONIZE);
    if (descriptor)
        LocalFree(descriptor);
    if (!mark)
        qCWarning(lcCore) << "Cannot mark the program as running for installers:" << global
                          << qt_error_string(int(GetLastError()));
}
