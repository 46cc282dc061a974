// Windows tells every top-level window of a wake-up with WM_POWERBROADCAST.
#include "SleepWatch.h"
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <qt_windows.h>

namespace {
class PowerFilter : public QAbstractNativeEventFilter
{
public:
    explicit PowerFilter(SleepWatch *watch) : m_watch(watch) {}
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        // Every top-level window hears the broadcast, and a wake-up the
        // user sees comes twice (automatic, then by the user): a stray
        // wake-up costs one extra tick. Told once the message has returned:
        // the system sent it to every window and waits for each, and what
        // the wake-up starts (an alarm, its sound, its box) must not run
        // inside it.
        if (msg->message == WM_POWERBROADCAST
            && (msg->wParam == PBT_APMRESUMEAUTOMATIC || msg->wParam == PBT_APMRESUMESUSPEND))
            QMetaObject::invokeMethod(m_watch, &SleepWatch::woke, Qt::QueuedConnection);
        return false;
    }

private:
    SleepWatch *m_watch;
};
}

SleepWatch::SleepWatch(QObject *parent) : QObject(parent)
{
    auto *filter = new PowerFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(filter);
    connect(this, &QObject::destroyed, QCoreApplication::instance(), [filter] {
        QCoreApplication::instance()->removeNativeEventFilter(filter);
        delete filter;
    });
}
