#pragma once
#include <QLibraryInfo>
#include <QVersionNumber>

// Where the program depends on behaviour that changed between the Qt versions
// it runs on (6.4 on Debian 12 to 6.8 on Debian 13): what changed, in which
// version, and where the program meets it. Asked of the Qt the program runs
// with, which may be newer than the one it was built with.
namespace QtChanges {

inline bool since(int major, int minor, int patch = 0)
{
    return QLibraryInfo::version() >= QVersionNumber(major, minor, patch);
}

// Media backend, when QT_MEDIA_BACKEND names none: Qt 6.4 takes the first
// backend found, passing over FFmpeg's (a preview there) when there is
// another; Qt 6.5 and later take FFmpeg's wherever it is installed. The
// sound module's probe (MediaBackend.cpp) loads the one Qt will.
inline bool ffmpegBackendFirst()
{
    return since(6, 5);
}

// QT_MEDIA_BACKEND is lower-cased from Qt 6.8.1 on; before, a name written
// otherwise ("GStreamer") finds the plugin but makes no backend.
inline bool mediaBackendNameLowerCased()
{
    return since(6, 8, 1);
}

// With no media backend, Qt up to 6.5 ends the program at the first
// QMediaPlayer; from 6.6 on the player is made but never plays. Either way the
// probe answers first, so that Start says why.

// A window's accessible interface: Qt 6.6 and later make it (and keep it) as
// soon as the window's title is set, in setupUi, before the window is given
// its role. setAccessibleRole (Accessibility.cpp) replaces one made before.

// Qt 6.8 hands accessibility events to update handlers (the program's filter
// among them) also while no screen reader listens; 6.4 only while one does.

// Qt 6.7 and later enforce QT_NO_CONTEXTLESS_CONNECT (set for the whole
// program): every connection to a lambda names a context object.

}
