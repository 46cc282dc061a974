/*
 * Matches part of a name, ignoring case, against what loadedLibraries() returns.
 */
#include "LoadedLibraries.h"

bool libraryLoaded(const QString &part)
{
    return !loadedLibraries().filter(part, Qt::CaseInsensitive).isEmpty();
}
