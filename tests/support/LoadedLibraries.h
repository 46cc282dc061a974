#pragma once
#include <QStringList>

// The file names of the shared libraries the test program has loaded now.
QStringList loadedLibraries();
// Whether one of them has `part` in its file name ("Qt6Multimedia").
bool libraryLoaded(const QString &part);
