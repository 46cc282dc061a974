// Helper for the interrupted-save test: saves a large line list to FILE over
// and over, alternating between two versions, until it is killed.
#include "LineList.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    LineList list;
    list.loadFromFile(file);
    std::puts("ready");
    std::fflush(stdout);
    for (int i = 0;; ++i) {
        list.setLine(0, i % 2 ? QStringLiteral("version B") : QStringLiteral("version A"));
        list.saveToFile(file);
        std::puts(i % 2 ? "saved B" : "saved A");
        std::fflush(stdout);
    }
}
