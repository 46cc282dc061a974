#pragma once
// One window set for a whole fuzzing run, on the offscreen platform, in a
// working folder with no settings or language files.
#include "WindowSet.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

inline void startWindows()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    static QTemporaryDir *dir = new QTemporaryDir;
    QDir(dir->path()).mkpath("bin");
    QDir::setCurrent(dir->path() + "/bin");
    static WindowSet *windows = new WindowSet;
    Q_UNUSED(app);
    Q_UNUSED(windows);
}
