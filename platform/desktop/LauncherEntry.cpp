#include "LauncherEntry.h"
#include "BootClock.h"
#include "Desktop.h"
#include "DesktopLog.h"
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusServiceWatcher>
#include <algorithm>
#include <cmath>

namespace {
const QString objectPath = QStringLiteral("/br/com/lumarek/Quarzel/LauncherEntry");

QString appUri()
{
    return QStringLiteral("application://") + QLatin1String(DesktopEntryName) + QStringLiteral(".desktop");
}
}

LauncherEntry &LauncherEntry::instance()
{
    static LauncherEntry entry;
    return entry;
}

QVariantMap LauncherEntry::Query() const
{
    return {{QStringLiteral("progress"), m_progress},
            {QStringLiteral("progress-visible"), m_progressVisible},
            {QStringLiteral("urgent"), m_urgent}};
}

void LauncherEntry::showProgress(double progress)
{
    progress = std::clamp(progress, 0.0, 1.0);
    // Measured from what went out last: a count of many small steps still
    // moves the dock's bar each time they add up to a step it can draw.
    const bool due = !m_progressVisible || std::abs(progress - m_sentProgress) >= ProgressStep
                     || (progress != m_sentProgress && bootClockMs() - m_sentAt >= 10'000);
    m_progress = progress;
    m_progressVisible = true;
    if (due)
        send();
}

void LauncherEntry::hideProgress()
{
    if (!m_progressVisible)
        return;
    m_progressVisible = false;
    send();
}

void LauncherEntry::setUrgent(bool urgent)
{
    if (m_urgent == urgent)
        return;
    m_urgent = urgent;
    send();
}

void LauncherEntry::alarmOver()
{
    if (!m_urgent && !m_progressVisible)
        return;
    m_urgent = false;
    m_progressVisible = false;
    send();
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
    if (!m_docks) { // the first signal: the entry goes on the bus
        if (!bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableContents))
            qCWarning(lcDesktop) << "Cannot put the taskbar entry on the session bus at" << objectPath << ":"
                                 << bus.lastError().message();
        // Docks that start later take the name com.canonical.Unity, which is
        // how they ask every entry for what it shows (libunity's protocol).
        m_docks = new QDBusServiceWatcher(QStringLiteral("com.canonical.Unity"), bus,
                                          QDBusServiceWatcher::WatchForRegistration, this);
        connect(m_docks, &QDBusServiceWatcher::serviceRegistered, this, [this] {
            if (m_progressVisible || m_urgent)
                send();
        });
    }
    m_sentAt = bootClockMs();
    m_sentProgress = m_progress;
    emit Update(appUri(), Query());
}
