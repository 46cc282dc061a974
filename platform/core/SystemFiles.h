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

// While the program runs, an installer can tell that it does: a mark named
// `name` that lives as long as the process (Windows: the mutex
// "Global\<name>", seen from every session, so that an installer run by
// one user sees the copy another user runs; files of a running program
// cannot be replaced there). Linux needs none: a package replaces files in
// use safely.
void markRunning(const QString &name);
