// On Linux docks read the entry from the session bus (libunity's
// launcher-entry protocol).
#include "LauncherEntry.h"
#include "BootClock.h"
#include "DesktopLog.h"
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusServiceWatcher>

namespace {
const QString objectPath = QStringLiteral("/br/com/lumarek/Quarzel/LauncherEntry");
}

void LauncherEntry::send()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // At every step of the count: debug, not warning.
        qCDebug(lcDesktop) << "Cannot send the taskbar entry's progress: no session bus:"
                           << bus.lastError().message();
        return;
    }
    if (!m_listeners) { // the first signal: the entry goes on the bus
        if (!bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableContents))
            qCWarning(lcDesktop) << "Cannot put the taskbar entry on the session bus at" << objectPath << ":"
                                 << bus.lastError().message();
        // Docks that start later take the name com.canonical.Unity, which is
        // how they ask every entry for what it shows (libunity's protocol).
        auto *docks = new QDBusServiceWatcher(QStringLiteral("com.canonical.Unity"), bus,
                                          QDBusServiceWatcher::WatchForRegistration, this);
        m_listeners = docks;
        connect(docks, &QDBusServiceWatcher::serviceRegistered, this, [this] {
            if (m_progressVisible || m_urgent)
                send();
        });
    }
    m_sentAt = bootClockMs();
    m_sentProgress = m_progress;
    emit Update(appUri(), Query());
}
