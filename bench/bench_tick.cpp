// Tick accuracy and CPU cost of a real count driven by Timer1.
// Usage: bench_tick [seconds]         a whole count (default 60; the alarm comes at seconds + 1)
//        bench_tick --hour [seconds]  CPU of the first `seconds` (default 60) of a one-hour count
#include "EventWatch.h"
#include "SettingsFile.h"
#include "WindowSystem.h"
#include "Style.h"
#include "Unit2.h"
#include "WindowSet.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

static double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int main(int argc, char **argv)
{
    const bool hour = argc > 1 && QByteArray(argv[1]) == "--hour";
    const int arg = argc > (hour ? 2 : 1) ? std::max(2, atoi(argv[hour ? 2 : 1])) : 60;
    const int n = hour ? 3600 : arg;
    prepareWindowSystem(); // as the program starts
    QApplication app(argc, argv);
    applyStyle("TabletDark"); // as the program starts
    WindowSet windows;
    Settings->Timer3->stop();
    Form2->setLength(n);
    Form2->show();

    QElapsedTimer clock;
    std::vector<double> lateness; // each tick, ms after Start + k s (k = 1, 2, ...)
    double boxLateness = -1, cpuAtStart = 0, cpuFirstTick = 0, cpuLastCount = 0;
    // The moment the timer fires, before the tick runs.
    TimerWatch timerWatch;
    Form2->Timer1->installEventFilter(&timerWatch);
    timerWatch.onTimer = [&] {
        lateness.push_back(clock.nsecsElapsed() / 1e6 - 1000.0 * (lateness.size() + 1));
        // The steady count lies between the first tick and the last counting one.
        if (lateness.size() == 1)
            cpuFirstTick = cpuSeconds();
        if (lateness.size() == size_t(n))
            cpuLastCount = cpuSeconds();
        if (lateness.size() == size_t(n) + 2) // the stop tick
            QTimer::singleShot(0, &app, &QApplication::quit);
        if (hour && lateness.size() == size_t(arg)) {
            const double cpu = cpuSeconds() - cpuFirstTick;
            std::printf("| measure | value |\n|---|---|\n");
            std::printf("| one-hour count, ticks measured | %d |\n", arg);
            std::printf("| CPU time per hour of counting | %.2f s |\n", cpu * 3600.0 / (arg - 1));
            std::exit(0);
        }
    };
    // The alarm box: note when it shows, close it at once (no polling, so
    // that the CPU figure is the count's own).
    BoxWatch closer;
    closer.onShow = [&](QMessageBox *box) {
        boxLateness = clock.nsecsElapsed() / 1e6 - 1000.0 * (n + 1);
        closeAtOnce(box);
    };
    app.installEventFilter(&closer);
    QTimer::singleShot(100, [&] {
        cpuAtStart = cpuSeconds();
        clock.start();
        Form2->Button2Click();
    });
    app.exec();
    const double cpu = cpuSeconds() - cpuAtStart;

    const double alarmLateness = lateness.at(n);
    lateness.resize(n); // the counting ticks
    std::vector<double> sorted = lateness;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2], worst = sorted.back();
    const size_t q = std::max<size_t>(1, lateness.size() / 4);
    double first = 0, last = 0;
    for (size_t i = 0; i < q; ++i) {
        first += lateness[i] / q;
        last += lateness[lateness.size() - 1 - i] / q;
    }
    std::printf("| measure | value |\n|---|---|\n");
    std::printf("| count length | %d s |\n", n);
    std::printf("| counting ticks seen | %zu |\n", lateness.size());
    std::printf("| median lateness | %.2f ms |\n", median);
    std::printf("| maximum lateness | %.2f ms |\n", worst);
    std::printf("| mean lateness, first quarter | %.2f ms |\n", first);
    std::printf("| mean lateness, last quarter | %.2f ms |\n", last);
    std::printf("| alarm tick lateness against Start + %d s | %.2f ms |\n", n + 1, alarmLateness);
    std::printf("| alarm box shown, against Start + %d s | %.2f ms |\n", n + 1, boxLateness);
    std::printf("| CPU time, Start to the stop tick (alarm box included) | %.3f s |\n", cpu);
    if (n > 1)
        std::printf("| CPU time per hour of steady counting | %.2f s |\n",
                    (cpuLastCount - cpuFirstTick) * 3600.0 / (n - 1));
    return 0;
}
