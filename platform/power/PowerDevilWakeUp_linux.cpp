// Linux: KDE's power management (PowerDevil) wakes the machine for ordinary
// programs on the session bus, at a time in whole seconds since the epoch,
// and then calls back the object the program named; other desktops offer
// programs no such service.
#include "BootClock.h"
#include "DesktopLog.h"
#include "Once.h"
#include "WakeUp.h"
#include "WhenAnswered_linux.h"
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QPointer>
#include <utility>

namespace {
const QString service = QStringLiteral("org.kde.Solid.PowerManagement");
const QString path = QStringLiteral("/org/kde/Solid/PowerManagement");
const QString interface = QStringLiteral("org.kde.Solid.PowerManagement");
const QString callbackPath = QStringLiteral("/br/com/lumarek/Quarzel/WakeUp");

struct Request
{
    uint cookie = 0;     // PowerDevil's, once it answered, until its wake-up has come
    int generation = 0;  // which at() the cookie belongs to; a later one or cancel() clears it
    Once saidCannot;     // that this desktop cannot wake the machine, in the log

    void clear()
    {
        ++generation;
        if (!cookie)
            return; // none pending: nothing to clear
        QDBusConnection::sessionBus().send(
            QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("clearWakeup")) << int(cookie));
        cookie = 0;
    }
};

// What PowerDevil calls when the wake-up it was asked for has come: that one
// is no longer pending.
class Callback : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.PowerManagement")
public:
    explicit Callback(std::shared_ptr<Request> request)
        : QObject(QCoreApplication::instance()), m_request(std::move(request))
    {
    }

public Q_SLOTS:
    void wakeupCallback(int cookie)
    {
        qCDebug(lcDesktop) << "KDE's power management woke the machine for the alarm:" << cookie;
        if (m_request->cookie == uint(cookie))
            m_request->cookie = 0;
    }

private:
    std::shared_ptr<Request> m_request;
};

class PowerDevilWakeUp : public WakeUp
{
public:
    ~PowerDevilWakeUp() override
    {
        cancel();
        if (m_exported)
            QDBusConnection::sessionBus().unregisterObject(callbackPath);
        delete m_callback;
    }

    void at(qint64 moment) override
    {
        m_request->clear();
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        if (!m_callback) {
            m_callback = new Callback(m_request);
            m_exported = bus.registerObject(callbackPath, m_callback, QDBusConnection::ExportAllSlots);
        }
        // The moment on the wall clock, to the second the service counts in,
        // rounded down: the machine is up no later than asked.
        const qint64 due = QDateTime::currentMSecsSinceEpoch() + qMax<qint64>(0, moment - bootClockMs());
        QDBusMessage schedule = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("scheduleWakeup"));
        schedule << bus.baseService() << QDBusObjectPath(callbackPath) << qulonglong(due / 1000);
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
    QPointer<Callback> m_callback; // the application's child, gone with it
    bool m_exported = false;
};
}

std::shared_ptr<WakeUp> systemWakeUp()
{
    return std::make_shared<PowerDevilWakeUp>();
}

#include "PowerDevilWakeUp_linux.moc"
