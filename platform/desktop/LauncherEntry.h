#pragma once
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

// The program's entry on docks, task managers and the taskbar: a progress
// bar and an "urgent" state on its icon. On Linux (Plasma, Ubuntu Dock and
// Dash to Dock, elementary's Dock, Plank, Latte) through the launcher-entry
// signal com.canonical.Unity.LauncherEntry.Update on the session bus; on
// Windows as the progress of the window's taskbar button, the error state
// standing for "urgent". Nothing goes out until the first change, and
// nothing waits: with nobody listening, the changes go nowhere.
class LauncherEntry : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.Unity.LauncherEntry")
public:
    static LauncherEntry &instance();

    // The window whose taskbar button shows the entry where buttons belong
    // to windows (Windows); docks find the entry by the program's name.
    void setWindow(QWidget *window);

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
    // Every change that goes out, with what the entry shows after it.
    Q_SCRIPTABLE void Update(const QString &appUri, const QVariantMap &properties);

private:
    LauncherEntry() = default;
    static QString appUri();
    void send(); // the platform's own

    static constexpr double ProgressStep = 1.0 / 200;

    double m_progress = 0;
    double m_sentProgress = 0;
    bool m_progressVisible = false;
    bool m_urgent = false;
    qint64 m_sentAt = 0; // on the boot clock
    QObject *m_listeners = nullptr; // on Linux: what watches for docks that start later
    QPointer<QWidget> m_window;
};
