// How late each tick of a real count comes, with the timer kind the program
// uses on this platform or with the other one, to run side by side.
// Usage: tick_lateness [program|precise|coarse] [seconds]   (default: program, 30)
// Prints one Markdown row: kind, ticks, median, maximum, mean of the first and
// last quarter, the alarm tick, all in ms after Start + k s.
#include "EventWatch.h"
#include "SettingsFile.h"
#include "Unit2.h"
#include "WindowSet.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("program");
    const int n = argc > 2 ? std::max(2, atoi(argv[2])) : 30;
    WindowSet windows;
    Settings->Timer3->stop();
    Form2->setLength(n);
    if (kind == u"precise")
        Form2->Timer1->setTimerType(Qt::PreciseTimer);
    else if (kind == u"coarse")
        Form2->Timer1->setTimerType(Qt::CoarseTimer);
    const char *used = Form2->Timer1->timerType() == Qt::PreciseTimer ? "precise" : "coarse";

    QElapsedTimer clock;
    std::vector<double> lateness; // each tick, ms after Start + k s
    // The moment the timer fires, before the tick runs.
    TimerWatch timerWatch;
    Form2->Timer1->installEventFilter(&timerWatch);
    timerWatch.onTimer = [&] {
        lateness.push_back(clock.nsecsElapsed() / 1e6 - 1000.0 * double(lateness.size() + 1));
        if (lateness.size() == size_t(n) + 1) // the alarm tick
            QTimer::singleShot(0, &app, &QApplication::quit);
    };
    // The alarm's box closes at once.
    BoxWatch closer;
    closer.onShow = closeAtOnce;
    app.installEventFilter(&closer);
    QTimer::singleShot(100, [&] {
        clock.start();
        Form2->Button2Click();
    });
    app.exec();

    const double alarm = lateness.back();
    lateness.resize(size_t(n));
    std::vector<double> sorted = lateness;
    std::sort(sorted.begin(), sorted.end());
    const size_t q = std::max<size_t>(1, lateness.size() / 4);
    double first = 0, last = 0;
    for (size_t i = 0; i < q; ++i) {
        first += lateness[i] / double(q);
        last += lateness[lateness.size() - 1 - i] / double(q);
    }
    std::printf("| %s%s | %d | %.2f | %.2f | %.2f / %.2f | %.2f |\n", used, kind == u"program" ? " (the program's)" : "",
                n, sorted[sorted.size() / 2], sorted.back(), first, last, alarm);
    std::fflush(stdout);
    return 0;
}
