#include "FreedesktopNotifier_linux.h"
#include "Program.h"
#include "DesktopId.h"
#include "DesktopLog.h"
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include "WhenAnswered_linux.h"
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

namespace {
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

void closeNotification(uint id)
{
    QDBusMessage close = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("CloseNotification"));
    close << id;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.send(close))
        qCWarning(lcDesktop) << "Cannot close the notification" << id << ":" << bus.lastError().message();
}
}

void FreedesktopNotifier::learnServer()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (m_asked || !bus.isConnected())
        return;
    m_asked = true;
    const std::weak_ptr<FreedesktopNotifier> self = weak_from_this();
    whenAnswered<QDBusPendingReply<QStringList>>(
        bus.asyncCall(QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities"))),
        [self](const QDBusPendingReply<QStringList> &reply) {
            const auto notifier = self.lock();
            if (!notifier)
                return;
            if (reply.isError()) {
                notifier->m_asked = false; // no server yet: ask the one that comes later
                qCDebug(lcDesktop) << "The notification server did not tell its capabilities:"
                                   << reply.error().name() << reply.error().message();
            } else {
                notifier->m_markup = reply.value().contains(u"body-markup") ? Markup::Read : Markup::NotRead;
            }
        });
}

QString FreedesktopNotifier::bodyFor(const QString &text) const
{
    if (m_markup == Markup::NotRead)
        return text;
    // These three only: QString::toHtmlEscaped also turns quotes into entities.
    QString escaped = text;
    escaped.replace(u'&', QLatin1String("&amp;")).replace(u'<', QLatin1String("&lt;")).replace(u'>', QLatin1String("&gt;"));
    return escaped;
}

namespace {
// One notification on the screen: the service's signals about it, and its
// close when it goes.
class Shown : public QObject
{
    Q_OBJECT
public:
    explicit Shown(Notifier::Activated onActivate) : m_onActivate(std::move(onActivate)) {}
    ~Shown() override
    {
        if (m_id)
            closeNotification(m_id);
    }

    uint m_id = 0;

public Q_SLOTS:
    void activationToken(uint id, const QString &token)
    {
        if (id == m_id && m_id)
            m_token = token;
    }
    void actionInvoked(uint id, const QString &action)
    {
        if (id == m_id && m_id && action == u"default" && m_onActivate)
            m_onActivate(m_token);
    }

private:
    QString m_token;
    Notifier::Activated m_onActivate;
};
}

std::shared_ptr<void> FreedesktopNotifier::show(const QString &summary, const QString &body, Activated onActivate)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCWarning(lcDesktop) << "Cannot send the notification" << summary
                             << ": no session bus:" << bus.lastError().message();
        return nullptr;
    }
    learnServer();
    auto shown = std::make_shared<Shown>(std::move(onActivate));
    bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), shown.get(),
                SLOT(actionInvoked(uint,QString)));
    bus.connect(service, path, interface, QStringLiteral("ActivationToken"), shown.get(),
                SLOT(activationToken(uint,QString)));

    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(2)); // critical
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(DesktopEntryName));
    hints.insert(QStringLiteral("suppress-sound"), true); // the alarm has its own sound
    QDBusMessage notify = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    notify << applicationTitle() << 0u << QString::fromLatin1(DesktopEntryName) << summary << bodyFor(body)
           << QStringList{QStringLiteral("default"), summary} << hints << 0; // 0: until closed
    // A reply that comes after the notification has gone still closes what it shows.
    const std::weak_ptr<Shown> self = shown;
    whenAnswered<QDBusPendingReply<uint>>(bus.asyncCall(notify), [self, summary](const QDBusPendingReply<uint> &reply) {
        if (reply.isError()) {
            qCWarning(lcDesktop) << "The notification server refused the notification" << summary << ":"
                                 << reply.error().name() << reply.error().message();
            return;
        }
        if (const auto notification = self.lock())
            notification->m_id = reply.value();
        else
            closeNotification(reply.value());
    });
    return shown;
}

std::shared_ptr<Notifier> systemNotifier()
{
    return std::make_shared<FreedesktopNotifier>();
}

#include "FreedesktopNotifier_linux.moc"
