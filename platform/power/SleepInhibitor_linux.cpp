// Linux: the desktop portal's Inhibit with its suspend flag (GNOME, KDE and
// every desktop with a portal backend that implements it), else the
// freedesktop power manager's (KDE's PowerDevil, Xfce's power manager). Both
// end a hold whose program has left the bus.
#include "SleepInhibitor.h"
#include "DesktopLog.h"
#include "Program.h"
#include <QCoreApplication>
#include <QPointer>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <utility>

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString powerService = QStringLiteral("org.freedesktop.PowerManagement");
const QString powerPath = QStringLiteral("/org/freedesktop/PowerManagement/Inhibit");
const QString powerInterface = QStringLiteral("org.freedesktop.PowerManagement.Inhibit");
constexpr uint PortalSuspend = 4;

std::function<void(const QString &)> &witness()
{
    static std::function<void(const QString &)> told;
    return told;
}

// Runs `then` with the reply of `call`, from the event loop, also after the
// hold that asked has gone.
template<typename Reply>
void whenAnswered(const QDBusPendingCall &call, std::function<void(const Reply &)> then)
{
    auto *watcher = new QDBusPendingCallWatcher(call);
    watcher->setParent(QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, then] {
        watcher->deleteLater();
        then(Reply(*watcher));
    });
}
}

struct SleepInhibitor::Hold
{
    QString reason;
    bool released = false;
    QString portalRequest; // the portal's handle for the hold
    uint cookie = 0;       // the power manager's
    bool byPowerManager = false;
    QPointer<QObject> portalListener; // hears the portal's answer on the request

    void letGo()
    {
        if (portalListener)
            portalListener->deleteLater();
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!portalRequest.isEmpty())
            bus.send(QDBusMessage::createMethodCall(portalService, portalRequest,
                                                    QStringLiteral("org.freedesktop.portal.Request"),
                                                    QStringLiteral("Close")));
        else if (byPowerManager)
            bus.send(QDBusMessage::createMethodCall(powerService, powerPath, powerInterface,
                                                    QStringLiteral("UnInhibit"))
                     << cookie);
        else
            return; // nothing was held
        if (witness())
            witness()(QStringLiteral("released"));
    }
};

static void askPowerManager(const std::shared_ptr<SleepInhibitor::Hold> &hold, QDBusConnection bus);

static void nobodyHolds(const QString &why)
{
    static bool said = false;
    if (!std::exchange(said, true))
        qCWarning(lcDesktop).noquote() << "Nothing holds off the machine's sleep while a count runs: neither the "
                                          "desktop portal nor a power manager takes the hold:"
                                       << why;
}

static void askPowerManager(const std::shared_ptr<SleepInhibitor::Hold> &hold, QDBusConnection bus)
{
    QDBusMessage inhibit = QDBusMessage::createMethodCall(powerService, powerPath, powerInterface,
                                                          QStringLiteral("Inhibit"));
    inhibit << applicationTitle() << hold->reason;
    whenAnswered<QDBusPendingReply<uint>>(bus.asyncCall(inhibit), [hold](const QDBusPendingReply<uint> &reply) {
        if (reply.isError()) {
            nobodyHolds(reply.error().message());
            return;
        }
        hold->cookie = reply.value();
        hold->byPowerManager = true;
        if (witness())
            witness()(QStringLiteral("held ") + hold->reason);
        if (hold->released)
            hold->letGo();
    });
}

// The portal answers a hold with a request of its own; a backend that cannot
// hold (GTK's outside GNOME holds only the screen saver) says so afterwards,
// with a Response other than 0 on that request. Heard here, from before the
// call, on the path the request will have.
class PortalResponse : public QObject
{
    Q_OBJECT
public:
    PortalResponse(std::shared_ptr<SleepInhibitor::Hold> hold, QDBusConnection bus)
        : QObject(QCoreApplication::instance()), m_hold(std::move(hold)), m_bus(std::move(bus))
    {
    }

public Q_SLOTS:
    void response(uint code, const QVariantMap &)
    {
        deleteLater();
        if (code == 0)
            return;
        qCDebug(lcDesktop) << "The desktop portal's backend takes no hold on sleep:" << code;
        if (m_hold->portalRequest.isEmpty() && m_hold->released)
            return;
        if (witness() && !m_hold->portalRequest.isEmpty())
            witness()(QStringLiteral("released"));
        m_hold->portalRequest.clear();
        if (!m_hold->released)
            askPowerManager(m_hold, m_bus);
    }

private:
    std::shared_ptr<SleepInhibitor::Hold> m_hold;
    QDBusConnection m_bus;
};

SleepInhibitor::SleepInhibitor(const QString &reason) : m_hold(std::make_shared<Hold>())
{
    m_hold->reason = reason;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        nobodyHolds(QStringLiteral("no session bus: ") + bus.lastError().message());
        return;
    }
    QDBusMessage inhibit = QDBusMessage::createMethodCall(portalService, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                          QStringLiteral("org.freedesktop.portal.Inhibit"),
                                                          QStringLiteral("Inhibit"));
    static int requests = 0;
    const QString token = QStringLiteral("quarzel%1").arg(++requests);
    const QString requestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/")
                                + bus.baseService().mid(1).replace(u'.', u'_') + u'/' + token;
    auto *response = new PortalResponse(m_hold, bus);
    m_hold->portalListener = response;
    bus.connect(portalService, requestPath, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"), response, SLOT(response(uint,QVariantMap)));
    inhibit << QString() << PortalSuspend
            << QVariantMap{{QStringLiteral("reason"), reason}, {QStringLiteral("handle_token"), token}};
    const auto hold = m_hold;
    whenAnswered<QDBusPendingReply<QDBusObjectPath>>(
        bus.asyncCall(inhibit), [hold, bus, response = QPointer<PortalResponse>(response)](const QDBusPendingReply<QDBusObjectPath> &reply) {
            if (reply.isError()) {
                qCDebug(lcDesktop) << "The desktop portal takes no hold:" << reply.error().message();
                if (response)
                    response->deleteLater();
                if (!hold->released)
                    askPowerManager(hold, bus);
                return;
            }
            hold->portalRequest = reply.value().path();
            if (witness())
                witness()(QStringLiteral("held ") + hold->reason);
            if (hold->released)
                hold->letGo();
        });
}

SleepInhibitor::~SleepInhibitor()
{
    m_hold->released = true;
    m_hold->letGo();
}

void SleepInhibitor::setWitnessForTests(std::function<void(const QString &)> told)
{
    witness() = std::move(told);
}

#include "SleepInhibitor_linux.moc"
