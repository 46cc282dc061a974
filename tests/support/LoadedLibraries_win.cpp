/*
 * Asks Windows for the current process's module handles and turns each into a file name.
 */
#include "LoadedLibraries.h"
#include <QFileInfo>
#include <qt_windows.h>
#include <psapi.h>
#include <vector>

QStringList loadedLibraries()
{
    std::vector<HMODULE> modules(1024);
    DWORD needed = 0;
    if (!EnumProcessModules(GetCurrentProcess(), modules.data(), DWORD(modules.size() * sizeof(HMODULE)), &needed))
        return {};
    QStringList names;
    // needed is the byte size of the full module list, which can exceed the buffer, so the second
    // bound keeps i within the 1024 handles.
    for (size_t i = 0; i < needed / sizeof(HMODULE) && i < modules.size(); ++i) {
        wchar_t path[MAX_PATH];
        if (const DWORD length = GetModuleFileNameW(modules[i], path, MAX_PATH))
            names << QFileInfo(QString::fromWCharArray(path, int(length))).fileName();
    }
    return names;
}
