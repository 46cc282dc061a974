#pragma once
// A window's shell properties (SHGetPropertyStoreForWindow): what the
// taskbar reads to group the window and to make a button pinned from it.
#include <QString>
#include <functional>
#include <qt_windows.h>
#include <propsys.h>

namespace WindowProperties {
// The window's AppUserModelID, and the command, name and icon a button
// pinned from it starts the program again with (Windows uses the command
// and the name only together). False where the shell refused them.
bool setRelaunch(HWND window, const QString &appId, const QString &command, const QString &displayName,
                 const QString &icon);
// Removes them all, as Windows asks before the window goes.
void clear(HWND window);

// The windows' stores come from `factory` from now on rather than from the
// shell (one that records what is written); none: the shell's again.
void usePropertyStores(std::function<HRESULT(HWND, IPropertyStore **)> factory);
}
