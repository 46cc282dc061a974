#pragma once
#include <QString>

class QFile;

// How the program asks the system for files and libraries, where the
// platforms differ.

// Libraries are looked for in the program's own folder and the system's,
// never in the working folder (Windows searches it unless told not to; a
// file dropped there would run as part of the program). Called before
// anything is loaded.
void restrictLibrarySearch();

// Opens `file` for reading so that others may read it meanwhile but not
// write it; a file that another program holds open for writing is refused.
// Returns why it cannot be opened, or an empty text.
QString openDenyingWriters(QFile &file);

// While the program runs, an installer can tell that it does: a mark that
// lives as long as the process and names the folder the copy runs from
// (`folder`, the top of its tree), so that an installer or uninstaller
// held back is one that would change that very folder. Windows: the mutex
// "Global\<runningMarkName(folder)>", seen from every session (files of a
// running program cannot be replaced there, whoever runs it), and the same
// name under "Local\", by which an installer tells a copy in its own
// session from one in another user's. Linux needs none: a package replaces
// files in use safely.
void markRunning(const QString &folder);

// The name of the mark of `folder` without its namespace; the installer's
// script (packaging/RunningMark.nsh) makes the same from the same folder.
// Empty where the platform has no marks.
QString runningMarkName(const QString &folder);
