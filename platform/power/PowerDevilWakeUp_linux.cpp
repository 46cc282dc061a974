// Linux: KDE's power management (PowerDevil) wakes the machine for ordinary
// programs on the session bus, at a time in seconds since the epoch; other
// desktops offer programs no such service.
#include "WakeUp.h"
#include "Once.h"
#include "BootClock.h"
#include "DesktopLog.h"
#include "WhenAnswered_linux.h"
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingReply>
#include <QDateTime>
#include <utility>

namespace {
const QString service = QStringLiteral("org.kde.Solid.PowerManagement");
const QString path = QStringLiteral("/org/kde/Solid/PowerManagement");
const QString interface = QStringLiteral("org.kde.Solid.PowerManagement");

struct Request
{
    uint cookie = 0;     // PowerDevil's, once it answered
    int generation = 0;  // which at() the cookie belongs to; a later one or cancel() clears it
    Once saidCannot;     // that this desktop cannot wake the machine, in the log

    void clear()
    {
        ++generation;
        if (!cookie)
            return;
        QDBusConnection::sessionBus().send(
            QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("clearWakeup")) << int(cookie));
        cookie = 0;
    }
};

class PowerDevilWakeUp : public WakeUp
{
public:
    ~PowerDevilWakeUp() override { cancel(); }

    void at(qint64 moment) override
    {
        m_request->clear();
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        const qint64 seconds = QDateTime::currentSecsSinceEpoch() + qMax<qint64>(0, moment - bootClockMs()) / 1000;
        QDBusMessage schedule = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("scheduleWakeup"));
        schedule << bus.baseService() << QDBusObjectPath(QStringLiteral("/br/com/lumarek/Quarzel/WakeUp"))
                 << qulonglong(seconds);
        const auto request = m_request;
        const int generation = request->generation;
        whenAnswered<QDBusPendingReply<uint>>(bus.asyncCall(schedule), [request, generation](const QDBusPendingReply<uint> &reply) {
            if (reply.isError()) {
                if (request->saidCannot())
                    qCWarning(lcDesktop) << "This desktop cannot wake the machine for a program's alarm:"
                                         << reply.error().message();
                return;
            }
            request->cookie = reply.value();
            if (generation != request->generation) // cancelled or moved meanwhile
                request->clear();
        });
    }

    void cancel() override { m_request->clear(); }

private:
    std::shared_ptr<Request> m_request = std::make_shared<Request>();
};
}

std::shared_ptr<WakeUp> systemWakeUp()
{
    return std::make_shared<PowerDevilWakeUp>();
}
