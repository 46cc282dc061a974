#pragma once
#include <QObject>
#include <QVariantMap>

class QDBusServiceWatcher;

// The program's entry on docks and task managers (Plasma, Ubuntu Dock and
// Dash to Dock, elementary's Dock, Plank, Latte): a progress bar and an
// "urgent" state on its icon, through the launcher-entry signal
// com.canonical.Unity.LauncherEntry.Update on the session bus. Nothing goes
// out until the first change, and nothing waits: without a session bus, or
// with nobody listening, the signals go nowhere.
class LauncherEntry : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.Unity.LauncherEntry")
public:
    static LauncherEntry &instance();

    // The part of the count that has passed, 0 to 1, shown on the icon. Sent
    // when it has moved by a step a dock's icon can draw (1/200: an icon is a
    // few hundred pixels across at most) from the value sent last, or when it
    // has moved at all and the last value went out ten seconds ago.
    void showProgress(double progress);
    void hideProgress();
    // While the alarm is shown; when it is over, neither urgency nor progress.
    void setUrgent(bool urgent);
    void alarmOver();

public Q_SLOTS:
    // What the entry shows now, for whoever asks.
    Q_SCRIPTABLE QVariantMap Query() const;

Q_SIGNALS:
    Q_SCRIPTABLE void Update(const QString &appUri, const QVariantMap &properties);

private:
    LauncherEntry() = default;
    void send();

    static constexpr double ProgressStep = 1.0 / 200;

    double m_progress = 0;
    double m_sentProgress = 0;
    bool m_progressVisible = false;
    bool m_urgent = false;
    qint64 m_sentAt = 0; // on the boot clock
    QDBusServiceWatcher *m_docks = nullptr;
};
