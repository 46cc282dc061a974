#pragma once
// What the tick benchmarks watch of a real count: the moment the tick's timer
// fires, and each message box as it shows.
#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <functional>

// Installed on a timer: calls onTimer at its timer event, that is before the
// tick runs, not at its timeout, which comes after the window's own handler.
struct TimerWatch : QObject
{
    std::function<void()> onTimer;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Timer)
            onTimer();
        return false;
    }
};

// Installed on the application: calls onShow with each message box as it shows.
struct BoxWatch : QObject
{
    std::function<void(QMessageBox *)> onShow;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            if (auto *box = qobject_cast<QMessageBox *>(o))
                onShow(box);
        return false;
    }
};

// Closes `box` as soon as it has shown, as a user's OK would.
inline void closeAtOnce(QMessageBox *box)
{
    QTimer::singleShot(0, box, [box] { box->done(0); });
}
