#include "SleepWatch.h"
#include "DesktopLog.h"
#include <QDBusConnection>
#include <QDBusError>

namespace {
// logind's PrepareForSleep: true before the machine sleeps, false after it woke.
class LogindListener : public QObject
{
    Q_OBJECT
public:
    explicit LogindListener(SleepWatch *watch) : QObject(watch), m_watch(watch) {}

public Q_SLOTS:
    void prepareForSleep(bool sleeping)
    {
        if (!sleeping)
            emit m_watch->woke();
    }

private:
    SleepWatch *m_watch;
};
}

SleepWatch::SleepWatch(QObject *parent) : QObject(parent)
{
    // Any sender: naming logind would make Qt ask the bus who owns the name
    // and wait for the answer. A stray wake signal costs one extra tick.
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        qCWarning(lcDesktop) << "Cannot watch for the machine's wake-up: no system bus:"
                             << bus.lastError().message();
        return;
    }
    if (!bus.connect(QString(), QStringLiteral("/org/freedesktop/login1"),
                     QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                     new LogindListener(this), SLOT(prepareForSleep(bool))))
        qCWarning(lcDesktop) << "Cannot watch for the machine's wake-up:" << bus.lastError().message();
}

#include "SleepWatch_linux.moc"
