// Linux: three ways, tried in turn until one holds. First the session
// manager's Inhibit (GNOME, MATE, Cinnamon answer org.gnome.SessionManager),
// asked with the program's own id: it holds wherever the program was started
// from, where the portal forwards a hold to that same session manager only
// with the id it reads from the caller's app scope (none from a terminal),
// and answers "done" even when the session manager refused it. Then the
// desktop portal's suspend inhibitor (KDE, and any desktop whose portal
// backend holds suspend), then the freedesktop power manager (KDE's
// PowerDevil, Xfce's). Each ends a hold whose program has left the bus.
//
// A service that does not answer within a few seconds is passed over, its
// request closed; should it answer after all, what it took is let go at
// once, so that there is never more than one hold.
#include "SleepInhibitor.h"
#include "Desktop.h"
#include "DesktopLog.h"
#include "Program.h"
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <utility>

namespace {
const QString sessionService = QStringLiteral("org.gnome.SessionManager");
const QString sessionPath = QStringLiteral("/org/gnome/SessionManager");
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString powerService = QStringLiteral("org.freedesktop.PowerManagement");
const QString powerPath = QStringLiteral("/org/freedesktop/PowerManagement/Inhibit");
const QString powerInterface = QStringLiteral("org.freedesktop.PowerManagement.Inhibit");
constexpr uint Suspend = 4; // the session manager's and the portal's flag for automatic suspend
constexpr int AnswerMs = 3000; // a service slower than this is passed over

std::function<void(const QString &)> &witness()
{
    static std::function<void(const QString &)> told;
    return told;
}

void tell(const QString &what)
{
    if (witness())
        witness()(what);
}

QDBusMessage call(const QString &service, const QString &path, const QString &interface, const QString &method)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    // A desktop that does not run the service does not get it started for
    // the program's sake.
    message.setAutoStartService(false);
    return message;
}

// Runs `answered` with the reply of `message` if it comes within AnswerMs,
// else `passed` once that time is up, and then `late` with the reply if it
// comes after all. From the event loop, also after the hold that asked has
// gone.
template<typename Reply>
void ask(const QDBusMessage &message, std::function<void(const Reply &)> answered, std::function<void()> passed,
         std::function<void(const Reply &)> late)
{
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message));
    watcher->setParent(QCoreApplication::instance());
    auto *deadline = new QTimer(watcher);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, watcher, passed);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, deadline, answered, late] {
        watcher->deleteLater();
        if (deadline->isActive())
            answered(Reply(*watcher));
        else
            late(Reply(*watcher));
    });
    deadline->start(AnswerMs);
}

// One way of holding, asked once: it says whether it holds, and may later
// say that it does not after all; it lets go of what it took when it goes,
// also of what its service grants after it gave up waiting.
class Way
{
public:
    virtual ~Way() = default;
    virtual void take(const QString &reason, std::function<void(bool)> holds) = 0;
    // Lets go; a way may stay on the event loop a while to undo a late answer.
    virtual void drop() { delete this; }
    struct Drop
    {
        void operator()(Way *way) const { way->drop(); }
    };
};

// org.gnome.SessionManager: a cookie for the hold, which the session manager
// also shows (`gnome-session-inhibit --list`); read back once with
// IsInhibited.
class SessionManagerWay : public Way
{
    struct State
    {
        uint cookie = 0;
        bool gone = false;
        std::function<void(bool)> holds;
        void letGo()
        {
            if (cookie)
                QDBusConnection::sessionBus().send(call(sessionService, sessionPath, sessionService,
                                                        QStringLiteral("Uninhibit"))
                                                   << std::exchange(cookie, 0u));
        }
        void say(bool held)
        {
            if (!held)
                letGo();
            if (holds)
                std::exchange(holds, nullptr)(held);
        }
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();

public:
    ~SessionManagerWay() override
    {
        m_state->gone = true;
        m_state->holds = nullptr;
        m_state->letGo();
    }

    void take(const QString &reason, std::function<void(bool)> holds) override
    {
        m_state->holds = std::move(holds);
        QDBusMessage inhibit = call(sessionService, sessionPath, sessionService, QStringLiteral("Inhibit"));
        inhibit << QString::fromLatin1(DesktopEntryName) << 0u << reason << Suspend;
        const auto state = m_state;
        ask<QDBusPendingReply<uint>>(
            inhibit,
            [state](const QDBusPendingReply<uint> &reply) {
                if (reply.isError()) {
                    qCDebug(lcDesktop) << "The session manager takes no hold:" << reply.error().message();
                    state->say(false);
                    return;
                }
                state->cookie = reply.value();
                if (state->gone)
                    return state->letGo();
                QDBusMessage isInhibited = call(sessionService, sessionPath, sessionService,
                                                QStringLiteral("IsInhibited"));
                isInhibited << Suspend;
                ask<QDBusPendingReply<bool>>(
                    isInhibited,
                    [state](const QDBusPendingReply<bool> &held) {
                        if (!held.isError() && !held.value())
                            qCDebug(lcDesktop) << "The session manager took the hold, and holds nothing";
                        state->say(!held.isError() && held.value());
                    },
                    [state] { state->say(false); }, [](const QDBusPendingReply<bool> &) {});
            },
            [state] { state->say(false); },
            [state](const QDBusPendingReply<uint> &reply) {
                if (!reply.isError()) { // granted after it was passed over
                    state->cookie = reply.value();
                    state->letGo();
                }
            });
    }
};

// The portal answers a hold with a request of its own, on a path the caller
// can know beforehand, and tells the outcome afterwards with a Response on
// that request: 0 when its backend holds, another code when it cannot
// (GTK's outside GNOME holds only the screen saver). Closing the request
// lets go; a request passed over is closed by that path, and closed again
// should the portal answer on it late.
class PortalWay : public QObject, public Way
{
    Q_OBJECT
public:
    PortalWay() : QObject(QCoreApplication::instance()) {}

    void drop() override
    {
        m_holds = nullptr;
        close();
        if (m_answered)
            return deleteLater();
        // Passed over or not answered yet: a late Response is closed again.
        m_gone = true;
        QTimer::singleShot(std::chrono::minutes(1), this, &QObject::deleteLater);
    }

    void take(const QString &reason, std::function<void(bool)> holds) override
    {
        m_holds = std::move(holds);
        QDBusConnection bus = QDBusConnection::sessionBus();
        static int requests = 0;
        const QString token = QStringLiteral("quarzel%1").arg(++requests);
        m_request = QStringLiteral("/org/freedesktop/portal/desktop/request/")
                    + bus.baseService().mid(1).replace(u'.', u'_') + u'/' + token;
        bus.connect(portalService, m_request, requestInterface, QStringLiteral("Response"), this,
                    SLOT(response(uint,QVariantMap)));
        QDBusMessage inhibit = call(portalService, QStringLiteral("/org/freedesktop/portal/desktop"),
                                    QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
        inhibit << QString() << Suspend
                << QVariantMap{{QStringLiteral("reason"), reason}, {QStringLiteral("handle_token"), token}};
        m_asked = true;
        const QPointer<PortalWay> self(this);
        ask<QDBusPendingReply<QDBusObjectPath>>(
            inhibit,
            [self](const QDBusPendingReply<QDBusObjectPath> &reply) {
                if (self && reply.isError()) {
                    qCDebug(lcDesktop) << "The desktop portal takes no hold:" << reply.error().message();
                    self->m_answered = true;
                    self->say(false);
                }
            },
            [] {}, // the Response's own time, below, covers the call's
            [self](const QDBusPendingReply<QDBusObjectPath> &) {
                if (self) // the request is there now: closed again
                    self->close();
            });
        // The outcome, too, within the time.
        QTimer::singleShot(AnswerMs, this, [this] {
            if (!m_answered)
                say(false);
        });
    }

private Q_SLOTS:
    void response(uint code, const QVariantMap &)
    {
        if (std::exchange(m_answered, true) && !m_gone)
            return;
        if (m_gone || !m_holds) { // a late answer: the hold, if any, goes at once
            close();
            if (m_gone)
                deleteLater();
            return;
        }
        if (code != 0)
            qCDebug(lcDesktop) << "The desktop portal's backend takes no hold on sleep:" << code;
        say(code == 0);
    }

private:
    void say(bool held)
    {
        if (!held)
            close();
        if (m_holds)
            std::exchange(m_holds, nullptr)(held);
    }
    void close()
    {
        if (m_asked)
            QDBusConnection::sessionBus().send(
                QDBusMessage::createMethodCall(portalService, m_request, requestInterface, QStringLiteral("Close")));
    }

    QString m_request;
    bool m_asked = false;
    bool m_answered = false;
    bool m_gone = false;
    std::function<void(bool)> m_holds;
};

// org.freedesktop.PowerManagement: a cookie for the hold.
class PowerManagerWay : public Way
{
    struct State
    {
        uint cookie = 0;
        void letGo()
        {
            if (cookie)
                QDBusConnection::sessionBus().send(call(powerService, powerPath, powerInterface,
                                                        QStringLiteral("UnInhibit"))
                                                   << std::exchange(cookie, 0u));
        }
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::shared_ptr<std::function<void(bool)>> m_holds = std::make_shared<std::function<void(bool)>>();

public:
    ~PowerManagerWay() override
    {
        *m_holds = nullptr;
        m_state->letGo();
    }

    void take(const QString &reason, std::function<void(bool)> holds) override
    {
        *m_holds = std::move(holds);
        QDBusMessage inhibit = call(powerService, powerPath, powerInterface, QStringLiteral("Inhibit"));
        inhibit << applicationTitle() << reason;
        const auto state = m_state;
        const auto told = m_holds;
        const auto say = [told](bool held) {
            if (*told)
                std::exchange(*told, nullptr)(held);
        };
        ask<QDBusPendingReply<uint>>(
            inhibit,
            [state, say](const QDBusPendingReply<uint> &reply) {
                if (reply.isError()) {
                    qCDebug(lcDesktop) << "The power manager takes no hold:" << reply.error().message();
                    return say(false);
                }
                state->cookie = reply.value();
                say(true);
            },
            [say] { say(false); },
            [state](const QDBusPendingReply<uint> &reply) {
                if (!reply.isError()) {
                    state->cookie = reply.value();
                    state->letGo();
                }
            });
    }
};

void nobodyHolds()
{
    static bool said = false;
    if (!std::exchange(said, true))
        qCWarning(lcDesktop).noquote() << "Nothing holds off the machine's sleep while a count runs: neither the "
                                          "session manager, the desktop portal nor a power manager takes the hold";
}
}

// The ways in their order, one at a time: the next is asked only once the
// one before has said it cannot hold.
struct SleepInhibitor::Hold : std::enable_shared_from_this<SleepInhibitor::Hold>
{
    QString reason;
    int next = 0;
    bool held = false;
    std::unique_ptr<Way, Way::Drop> way;

    static Way *make(int which)
    {
        switch (which) {
        case 0:
            return new SessionManagerWay;
        case 1:
            return new PortalWay;
        case 2:
            return new PowerManagerWay;
        }
        return nullptr;
    }

    void tryNext()
    {
        if (std::exchange(held, false))
            tell(QStringLiteral("released"));
        way.reset(make(next++));
        if (!way)
            return nobodyHolds();
        way->take(reason, [hold = weak_from_this()](bool holds) {
            if (!holds) { // the next, once the way that said so has returned
                QTimer::singleShot(0, QCoreApplication::instance(), [hold] {
                    if (const auto h = hold.lock())
                        h->tryNext();
                });
                return;
            }
            const auto h = hold.lock();
            h->held = true;
            tell(QStringLiteral("held ") + h->reason);
        });
    }

    ~Hold()
    {
        way.reset();
        if (held)
            tell(QStringLiteral("released"));
    }
};

SleepInhibitor::SleepInhibitor(const QString &reason) : m_hold(std::make_shared<Hold>())
{
    m_hold->reason = reason;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCDebug(lcDesktop) << "No session bus:" << bus.lastError().message();
        nobodyHolds();
        return;
    }
    m_hold->tryNext();
}

SleepInhibitor::~SleepInhibitor() = default;

void SleepInhibitor::setWitnessForTests(std::function<void(const QString &)> told)
{
    witness() = std::move(told);
}

#include "SleepInhibitor_linux.moc"
