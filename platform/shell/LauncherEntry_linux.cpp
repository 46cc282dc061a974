// On Linux docks read the entry from the session bus (libunity's
// launcher-entry protocol).
#include "LauncherEntry.h"
#include "DesktopId.h"
#include "DesktopLog.h"
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusServiceWatcher>
#include <QVariantMap>

namespace {
const QString objectPath = QStringLiteral("/br/com/lumarek/Quarzel/LauncherEntry");

// The entry as docks see it on the bus.
class DockEntry : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.Unity.LauncherEntry")
public:
    explicit DockEntry(LauncherEntry *entry) : QObject(entry), m_entry(entry) {}

    static QString appUri()
    {
        return QStringLiteral("application://") + QLatin1String(DesktopEntryName) + QStringLiteral(".desktop");
    }
    void update() { emit Update(appUri(), Query()); }

public Q_SLOTS:
    // What the entry shows now, for whoever asks.
    Q_SCRIPTABLE QVariantMap Query() const
    {
        return {{QStringLiteral("progress"), m_entry->progress()},
                {QStringLiteral("progress-visible"), m_entry->progressVisible()},
                {QStringLiteral("urgent"), m_entry->urgent()}};
    }

Q_SIGNALS:
    // Every change that goes out, with what the entry shows after it.
    Q_SCRIPTABLE void Update(const QString &appUri, const QVariantMap &properties);

private:
    LauncherEntry *m_entry;
};
}

void LauncherEntry::setWindow(QWidget *window)
{
    m_window = window; // docks find the entry by the program's name
}

void LauncherEntry::deliver()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // At every step of the count: debug, not warning.
        qCDebug(lcDesktop) << "Cannot send the taskbar entry's progress: no session bus:"
                           << bus.lastError().message();
        return;
    }
    if (!m_dock) { // the first signal: the entry goes on the bus
        auto *dock = new DockEntry(this);
        m_dock = dock;
        if (!bus.registerObject(objectPath, dock, QDBusConnection::ExportScriptableContents))
            qCWarning(lcDesktop) << "Cannot put the taskbar entry on the session bus at" << objectPath << ":"
                                 << bus.lastError().message();
        // Docks that start later take the name com.canonical.Unity, which is
        // how they ask every entry for what it shows (libunity's protocol).
        auto *docks = new QDBusServiceWatcher(QStringLiteral("com.canonical.Unity"), bus,
                                              QDBusServiceWatcher::WatchForRegistration, dock);
        connect(docks, &QDBusServiceWatcher::serviceRegistered, this, &LauncherEntry::resend);
    }
    static_cast<DockEntry *>(m_dock)->update();
}

#include "LauncherEntry_linux.moc"
