// Start-up time (process start to the countdown window shown) and resident
// memory after start, doing what the program's start does.
#include "WindowSystem.h"
#include "Style.h"
#include "Unit2.h"
#include "WindowSet.h"
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <unistd.h>

// Seconds since this process started, from the kernel's own record.
static double sinceProcessStart()
{
    QFile stat("/proc/self/stat");
    stat.open(QIODevice::ReadOnly);
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    const double startTicks = fields.at(19).toDouble(); // field 22 of the line
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9 - startTicks / sysconf(_SC_CLK_TCK);
}

static long residentKiB()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

int main(int argc, char **argv)
{
    prepareWindowSystem(); // as the program starts
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    applyStyle("TabletDark");
    WindowSet windows;
    Form2->show();
    QTimer::singleShot(0, [&] {
        const double shown = sinceProcessStart();
        QTimer::singleShot(1000, [&, shown] { // after the start-up load
            std::printf("| measure | value |\n|---|---|\n");
            std::printf("| process start to countdown window shown | %.0f ms |\n", shown * 1000);
            std::printf("| resident memory 1 s after start | %ld KiB |\n", residentKiB());
            app.quit();
        });
    });
    return app.exec();
}
