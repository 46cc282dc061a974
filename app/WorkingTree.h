#pragma once
#include <QString>

// Before the windows: makes the working directory the bin folder of the tree
// the program keeps its files in (..\config\interface.conf, ..\idiomas\).
// Returns an empty text, or what failed.
//  - Linux: the launcher (bin/quarzel) has done it; nothing to do.
//  - Windows: a copy in a folder the user may write (a portable copy) works
//    beside itself. Installed (the installer's Uninstall.exe beside bin\, or
//    a folder the user may not write, as Program Files), it prepares the
//    user's own tree under %LOCALAPPDATA%\Quarzel, laid out as on Linux, the
//    first start's language following Windows' display language, and works
//    there: an uninstall or an upgrade leaves the user's files alone.
QString enterWorkingTree();
// The same for a program in `binFolder`.
QString enterWorkingTreeOf(const QString &binFolder);

// Whether the program in `binFolder` is an installed copy, by the rule above
// (Linux: always; the launcher made it so).
bool isInstalledCopy(const QString &binFolder);

// Whether the program in `binFolder` is a portable copy that runs from inside
// the user's temporary folder, where Explorer unpacks a program opened
// inside a zip: what it saves there is lost. Linux: never.
bool runsFromTemporaryFolder(const QString &binFolder);
