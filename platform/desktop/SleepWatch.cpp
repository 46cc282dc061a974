#include "SleepWatch.h"
#include <QDBusConnection>

SleepWatch::SleepWatch(QObject *parent) : QObject(parent)
{
    // Any sender: naming logind would make Qt ask the bus who owns the name
    // and wait for the answer. A stray wake signal costs one extra tick.
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected())
        bus.connect(QString(), QStringLiteral("/org/freedesktop/login1"),
                    QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                    SLOT(prepareForSleep(bool)));
}

void SleepWatch::prepareForSleep(bool sleeping)
{
    if (!sleeping)
        emit woke();
}
