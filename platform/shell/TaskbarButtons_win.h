#pragma once
#include <qt_windows.h>
#include <shobjidl.h>
#include <functional>

// The shell's taskbar (ITaskbarList3) and the buttons it has made. Windows
// says "TaskbarButtonCreated" to a window whenever it makes the window's
// button: the first show, a change of frame (same window, new button), a
// restart of Explorer (every button new, and the old taskbar object talks to
// nobody). Nothing may be asked of a button before that, and each time
// everything it shows must be told again.
namespace TaskbarButtons {
// The taskbar, made on first use after a button exists and made again at
// each new button; null, said under quarzel.desktop, when the shell has none.
ITaskbarList3 *list();
// Whether Windows has made this window's button.
bool hasButton(HWND window);
// Called, on the GUI thread, with each window whose button Windows has just
// made, once the taskbar object is new. The first listener starts the
// listening: before the program's first window is shown.
void onButtonCreated(std::function<void(HWND)> listener);

// The taskbar objects come from `factory` from now on rather than from the
// shell (one that records what buttons are told); none: the shell's again.
void useTaskbarList(std::function<ITaskbarList3 *()> factory);
}
