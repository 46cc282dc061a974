#pragma once
#include <QString>

// The name of the installed desktop entry (the AppUserModelID on Windows), from
// the build. Taskbars, notifications and the window system's activation
// relate the program's windows to the entry by it.
inline constexpr char DesktopEntryName[] = QUARZEL_APP_ID;

// The id the desktop knows this copy of the program by. An installed program
// is the desktop entry; a portable copy (on Windows, a copy that no
// installer registered, as the zip's) at `portableProgram` is a program of
// its own, named after the place it runs from, so that its taskbar button
// and its pins are not the installed program's. An empty `portableProgram`:
// the installed program.
QString desktopIdFor(const QString &portableProgram);
