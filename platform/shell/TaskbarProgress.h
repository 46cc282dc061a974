#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

// The count on the program's icon in docks, task managers and the taskbar: a
// progress bar and an "urgent" state. On Linux docks read it from the
// session bus; on Windows it is the progress of the window's taskbar button,
// the error state standing for "urgent". Nothing goes out until the first
// change, and nothing waits: with nobody listening, the changes go nowhere.
class TaskbarProgress : public QObject
{
    Q_OBJECT
public:
    static TaskbarProgress &instance();

    // The window whose taskbar button shows the progress where buttons belong
    // to windows (Windows); docks find the program by its name.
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

    // What the icon shows now.
    double progress() const { return m_progress; }
    bool progressVisible() const { return m_progressVisible; }
    bool urgent() const { return m_urgent; }

    // The whole state again, at once: for a dock or a taskbar button that
    // has just appeared and knows nothing of it.
    void resend();

private:
    TaskbarProgress() = default;
    // Notes what went out and when, then hands the state to the platform.
    void send();
    // The platform's own: shows the state where the desktop reads it.
    void deliver();

    static constexpr double ProgressStep = 1.0 / 200;

    double m_progress = 0;
    double m_sentProgress = 0;
    bool m_progressVisible = false;
    bool m_urgent = false;
    qint64 m_sentAt = 0; // on the boot clock
    QObject *m_dock = nullptr; // on Linux: the object docks read on the bus, once it went out
    QPointer<QWidget> m_window;
};
