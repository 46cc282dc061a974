#pragma once
// One window set for a whole fuzzing run, on the offscreen platform, in a
// working folder with no settings or language files.
#include "SettingsFile.h"
#include "Unit2.h"
#include "WindowSet.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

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
    Settings->Timer3->stop(); // the input stands in for the settings file
    Q_UNUSED(app);
    Q_UNUSED(windows);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startWindows();
    return 0;
}
