// On Linux docks read the progress from the session bus (libunity's
// launcher-entry protocol).
#include "TaskbarProgress.h"
#include "DesktopId.h"
#include "DesktopLog.h"
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusServiceWatcher>
#include <QVariantMap>

namespace {
const QString objectPath = QStringLiteral("/br/com/lumarek/Quarzel/LauncherEntry");

// The progress as docks see it on the bus: libunity's launcher-entry object.
class DockObject : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.Unity.LauncherEntry")
public:
    explicit DockObject(TaskbarProgress *progress) : QObject(progress), m_progress(progress) {}

    static QString appUri()
    {
        return QStringLiteral("application://") + QLatin1String(DesktopEntryName) + QStringLiteral(".desktop");
    }
    void update() { emit Update(appUri(), Query()); }

public Q_SLOTS:
    // What the icon shows now, for whoever asks.
    Q_SCRIPTABLE QVariantMap Query() const
    {
        return {{QStringLiteral("progress"), m_progress->progress()},
                {QStringLiteral("progress-visible"), m_progress->progressVisible()},
                {QStringLiteral("urgent"), m_progress->urgent()}};
    }

Q_SIGNALS:
    // Every change that goes out, with what the icon shows after it.
    Q_SCRIPTABLE void Update(const QString &appUri, const QVariantMap &properties);

private:
    TaskbarProgress *m_progress;
};
}

void TaskbarProgress::setWindow(QWidget *window)
{
    m_window = window; // docks find the program by its name
}

void TaskbarProgress::deliver()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // At every step of the count: debug, not warning.
        qCDebug(lcDesktop) << "Cannot send the taskbar progress: no session bus:"
                           << bus.lastError().message();
        return;
    }
    if (!m_dock) { // the first signal: the object goes on the bus
        auto *dock = new DockObject(this);
        m_dock = dock;
        if (!bus.registerObject(objectPath, dock, QDBusConnection::ExportScriptableContents))
            qCWarning(lcDesktop) << "Cannot put the taskbar progress on the session bus at" << objectPath << ":"
                                 << bus.lastError().message();
        // Docks that start later take the name com.canonical.Unity, which is
        // how they ask every program for what its icon shows (libunity's protocol).
        auto *docks = new QDBusServiceWatcher(QStringLiteral("com.canonical.Unity"), bus,
                                              QDBusServiceWatcher::WatchForRegistration, dock);
        connect(docks, &QDBusServiceWatcher::serviceRegistered, this, &TaskbarProgress::resend);
    }
    static_cast<DockObject *>(m_dock)->update();
}

#include "TaskbarProgress_linux.moc"
