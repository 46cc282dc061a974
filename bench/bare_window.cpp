// The floors to measure the program against, with the same Qt:
//   bare_window                   one label in a window, nothing else (start-up)
//   bare_window --count SECONDS   a read-only line edit counting seconds down
//                                 once a second, as the countdown window does
//   bare_window --idle SECONDS    the same window and timer, changing nothing
// With SECONDS, the CPU time per hour between the first tick and tick SECONDS
// is printed as bench_tick --hour prints it, and the program ends.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

static double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QByteArray mode = argc > 2 ? QByteArray(argv[1]) : QByteArray();
    const int seconds = argc > 2 ? std::max(2, atoi(argv[2])) : 0;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Quarzel")));
    auto *field = new QLineEdit(QStringLiteral("3600"));
    field->setReadOnly(true);
    if (seconds)
        layout->addWidget(field);
    window.resize(192, 188);
    window.show();

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    int ticks = 0;
    double cpuFirstTick = 0;
    QObject::connect(&timer, &QTimer::timeout, &app, [&] {
        ++ticks;
        if (mode == "--count")
            field->setText(QString::number(3600 - ticks));
        if (ticks == 1)
            cpuFirstTick = cpuSeconds();
        if (ticks == seconds) {
            std::printf("| CPU time per hour of counting | %.2f s |\n",
                        (cpuSeconds() - cpuFirstTick) * 3600.0 / (seconds - 1));
            QCoreApplication::quit();
        }
    });
    if (seconds)
        timer.start(1000);
    return QApplication::exec();
}
