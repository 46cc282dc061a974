// Helper for the missing-module test: opens the sound file FILE with no sound
// module beside it and prints what the program would report.
#include "ErrorReport.h"
#include "SoundPlayer.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    SoundPlayer player;
    player.setFileName(QString::fromLocal8Bit(argv[1]));
    try {
        player.open();
    } catch (const ErrorReport &report) {
        std::fputs(report.message().toUtf8().constData(), stdout);
        return 1;
    }
    return 0;
}
