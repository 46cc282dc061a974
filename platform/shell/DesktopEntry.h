#pragma once
#include <QString>

// Declares the entry (on Wayland it becomes the app_id) and, on X11, where
// Qt names it nowhere, writes it on every window before the window is mapped.
// On Windows, before any window: the program's AppUserModelID,
// desktopIdFor(portableProgram); a portable copy's windows also carry the
// command and the name a button pinned from them starts it again with.
void declareDesktopEntry(const QString &portableProgram = QString());
