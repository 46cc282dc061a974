/*
 * Shows a notification through the session bus's notification service and closes it when its
 * object goes. The constructor sends Notify without waiting; the reply brings the id that closing
 * and the incoming signals depend on. The server's capabilities, asked for once and shared by all
 * notifications, decide whether the body is escaped.
 */
#include "DesktopNotification.h"
#include "Program.h"
#include "DesktopId.h"
#include "DesktopLog.h"
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

namespace {
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

enum class Markup { Unknown, Read, NotRead };
// Shared by all notifications; stays Unknown until a server has answered.
Markup serverMarkup = Markup::Unknown;
bool askedServer = false;

void closeNotification(uint id)
{
    QDBusMessage close = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("CloseNotification"));
    close << id;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.send(close))
        qCWarning(lcDesktop) << "Cannot close the notification" << id << ":" << bus.lastError().message();
}
}

void DesktopNotification::learnServer()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a bus the flag stays unset, so a later call can still ask.
    if (askedServer || !bus.isConnected())
        return;
    askedServer = true;
    auto *call = new QDBusPendingCallWatcher(
        bus.asyncCall(QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities"))),
        QCoreApplication::instance());
    connect(call, &QDBusPendingCallWatcher::finished, call, [call] {
        call->deleteLater();
        const QDBusPendingReply<QStringList> reply = *call;
        if (reply.isError()) {
            askedServer = false; // no server yet: ask the one that comes later
            qCDebug(lcDesktop) << "The notification server did not tell its capabilities:"
                               << reply.error().name() << reply.error().message();
        } else {
            serverMarkup = reply.value().contains(u"body-markup") ? Markup::Read : Markup::NotRead;
        }
    });
}

// Escapes the body unless the server is known not to read markup. Unknown counts as markup: a
// plain-text server may then show entities, but a markup server never takes the text for tags.
QString DesktopNotification::bodyFor(const QString &text)
{
    if (serverMarkup == Markup::NotRead)
        return text;
    // These three only: QString::toHtmlEscaped also turns quotes into entities.
    QString escaped = text;
    // The ampersand goes first: "a<b" becomes "a&lt;b", whereas replacing it last would turn that
    // into "a&amp;lt;b".
    escaped.replace(u'&', QLatin1String("&amp;")).replace(u'<', QLatin1String("&lt;")).replace(u'>', QLatin1String("&gt;"));
    return escaped;
}

// The service's signals, to the notification they are about.
class DesktopNotification::Listener : public QObject
{
    Q_OBJECT
public:
    // Being a child of the notification, the listener goes with it, and the bus connections made
    // to it end there.
    explicit Listener(DesktopNotification *notification) : QObject(notification), m_notification(notification) {}

public Q_SLOTS:
    void actionInvoked(uint id, const QString &action) { m_notification->actionInvoked(id, action); }
    void activationToken(uint id, const QString &token) { m_notification->activationToken(id, token); }

private:
    DesktopNotification *m_notification;
};

DesktopNotification::DesktopNotification(const QString &summary, const QString &body,
                                         std::function<void(const QString &)> onActivate)
    : m_onActivate(std::move(onActivate))
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCWarning(lcDesktop) << "Cannot send the notification" << summary
                             << ": no session bus:" << bus.lastError().message();
        return;
    }
    // The answer can only come from the event loop, so unless it was learned earlier, the body
    // below is still built with Unknown.
    learnServer();
    auto *listener = new Listener(this);
    // The service's signals tell of any program's notifications; the handlers pick out their own
    // by id.
    bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), listener,
                SLOT(actionInvoked(uint,QString)));
    bus.connect(service, path, interface, QStringLiteral("ActivationToken"), listener,
                SLOT(activationToken(uint,QString)));

    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(2)); // critical
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(DesktopEntryName));
    hints.insert(QStringLiteral("suppress-sound"), true); // the alarm has its own sound
    QDBusMessage notify = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    // The 0u replaces no earlier notification. Actions are pairs of key and label, here "default"
    // labelled with the summary.
    notify << applicationTitle() << 0u << QString::fromLatin1(DesktopEntryName) << summary << bodyFor(body)
           << QStringList{QStringLiteral("default"), summary} << hints << 0; // 0: until closed
    auto *call = new QDBusPendingCallWatcher(bus.asyncCall(notify));
    // Owned by the application, so that a reply that comes after this
    // object has gone still closes what it shows.
    call->setParent(QCoreApplication::instance());
    // Becomes null if the notification is destroyed before the reply; the lambda then closes by
    // the id just received.
    QPointer<DesktopNotification> self(this);
    connect(call, &QDBusPendingCallWatcher::finished, call, [self, call, summary] {
        call->deleteLater();
        const QDBusPendingReply<uint> reply = *call;
        if (reply.isError()) {
            qCWarning(lcDesktop) << "The notification server refused the notification" << summary << ":"
                                 << reply.error().name() << reply.error().message();
            return;
        }
        if (self)
            self->m_id = reply.value();
        else
            closeNotification(reply.value());
    });
}

DesktopNotification::~DesktopNotification()
{
    // An id of 0 means that no reply has come or the call failed. If a reply is still due, its
    // handler does the closing.
    if (m_id)
        closeNotification(m_id);
}

void DesktopNotification::activationToken(uint id, const QString &token)
{
    // The test for a nonzero id keeps out signals that arrive before the reply has set it. The
    // token is only stored here, for the action that follows.
    if (id == m_id && m_id)
        m_token = token;
}

void DesktopNotification::actionInvoked(uint id, const QString &action)
{
    // Passes on the last token stored, or an empty string if none came before the action.
    if (id == m_id && m_id && action == u"default" && m_onActivate)
        m_onActivate(m_token);
}

#include "DesktopNotification_linux.moc"
