// The machine's floor for a program that wakes once a second and does
// nothing: no Qt, no window. Usage: bare_wake SECONDS; prints the CPU time per
// hour between the first and the last wake, as bench_tick --hour prints it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/resource.h>

static double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int main(int argc, char **argv)
{
    const int seconds = argc > 1 ? std::max(2, atoi(argv[1])) : 60;
    double first = 0;
    for (int tick = 1; tick <= seconds; ++tick) {
        poll(nullptr, 0, 1000);
        if (tick == 1)
            first = cpuSeconds();
    }
    std::printf("| CPU time per hour of counting | %.2f s |\n", (cpuSeconds() - first) * 3600.0 / (seconds - 1));
    return 0;
}
