// Linux: the desktop portal's Inhibit with its suspend flag (GNOME, KDE and
// every desktop with a portal backend that implements it). The portal ends a
// hold whose program has left the bus.
#include "DesktopLog.h"
#include "SleepHold.h"
#include "WhenAnswered_linux.h"
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>
#include <utility>

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
constexpr uint PortalSuspend = 4;

struct Request
{
    QString path; // the portal's handle for the hold, once it answered
    bool released = false;
    QPointer<QObject> listener; // hears the portal's answer on the request

    void letGo()
    {
        released = true;
        if (listener)
            listener->deleteLater();
        const QString held = std::exchange(path, QString());
        if (held.isEmpty())
            return;
        QDBusConnection::sessionBus().send(QDBusMessage::createMethodCall(
            portalService, held, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close")));
    }
};

// The portal answers a hold with a request of its own; a backend that cannot
// hold (GTK's outside GNOME holds only the screen saver) says so afterwards,
// with a Response other than 0 on that request. Heard here, from before the
// call, on the path the request will have.
class PortalResponse : public QObject
{
    Q_OBJECT
public:
    PortalResponse(std::shared_ptr<Request> request, SleepHold::Refused refused)
        : QObject(QCoreApplication::instance()), m_request(std::move(request)), m_refused(std::move(refused))
    {
    }

public Q_SLOTS:
    void response(uint code, const QVariantMap &)
    {
        deleteLater();
        if (code == 0 || m_request->released)
            return;
        qCDebug(lcDesktop) << "The desktop portal's backend takes no hold on sleep:" << code;
        m_request->path.clear();
        m_refused(QStringLiteral("the desktop portal's backend takes no hold on sleep"));
    }

private:
    std::shared_ptr<Request> m_request;
    SleepHold::Refused m_refused;
};

// What the caller holds: the hold goes with it.
class Held
{
public:
    explicit Held(std::shared_ptr<Request> request) : m_request(std::move(request)) {}
    ~Held() { m_request->letGo(); }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;

private:
    std::shared_ptr<Request> m_request;
};

class PortalSleepHold : public SleepHold
{
public:
    std::shared_ptr<void> hold(const QString &reason, Refused refused) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            refused(QStringLiteral("no session bus: ") + bus.lastError().message());
            return nullptr;
        }
        static int requests = 0;
        const QString token = QStringLiteral("quarzel%1").arg(++requests);
        const QString requestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/")
                                    + bus.baseService().mid(1).replace(u'.', u'_') + u'/' + token;
        const auto request = std::make_shared<Request>();
        auto *response = new PortalResponse(request, refused);
        request->listener = response;
        bus.connect(portalService, requestPath, QStringLiteral("org.freedesktop.portal.Request"),
                    QStringLiteral("Response"), response, SLOT(response(uint,QVariantMap)));
        QDBusMessage inhibit = QDBusMessage::createMethodCall(portalService, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                              QStringLiteral("org.freedesktop.portal.Inhibit"),
                                                              QStringLiteral("Inhibit"));
        inhibit << QString() << PortalSuspend
                << QVariantMap{{QStringLiteral("reason"), reason}, {QStringLiteral("handle_token"), token}};
        whenAnswered<QDBusPendingReply<QDBusObjectPath>>(
            bus.asyncCall(inhibit), [request, refused](const QDBusPendingReply<QDBusObjectPath> &reply) {
                if (reply.isError()) {
                    qCDebug(lcDesktop) << "The desktop portal takes no hold:" << reply.error().message();
                    if (request->listener)
                        request->listener->deleteLater();
                    if (!request->released)
                        refused(reply.error().message());
                    return;
                }
                request->path = reply.value().path();
                if (request->released)
                    request->letGo();
            });
        return std::make_shared<Held>(request);
    }
};
}

std::shared_ptr<SleepHold> portalSleepHold()
{
    return std::make_shared<PortalSleepHold>();
}

#include "PortalSleepHold_linux.moc"
