#include "Guard.h"
#include "MessageBoxes.h"
#include <QCoreApplication>
#include <QMetaObject>

void showErrorBoxLater(const QString &message, BoxRole role)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), [message, role] { errorBox(message, role); },
                              Qt::QueuedConnection);
}

void runGuarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const AlarmReport &alarm) {
        showErrorBoxLater(alarm.message(), BoxRole::Alarm);
    } catch (const ErrorReport &report) {
        showErrorBoxLater(report.message());
    } catch (...) {
        // A failure without a message text still must not end the program.
        showErrorBoxLater(QString());
    }
}
