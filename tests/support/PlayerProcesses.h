#pragma once
#include <QList>

// The player processes (sound/quarzel-player) this process has running now:
// where the program's sound files play on Linux.
QList<qint64> playerProcesses();
