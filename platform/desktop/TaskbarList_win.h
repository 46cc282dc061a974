#pragma once
#include <qt_windows.h>
#include <shobjidl.h>

// The shell's taskbar (ITaskbarList3), made on first use on the GUI thread;
// null, said once under quarzel.desktop, when the shell has none.
ITaskbarList3 *taskbarList();
