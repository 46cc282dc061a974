#include "Guard.h"
#include "MessageBoxes.h"
#include <QCoreApplication>
#include <QMetaObject>

void showErrorBoxLater(const QString &message, BoxRole role, BoxCompanion companion)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(),
                              [message, role, companion = std::move(companion)] { errorBox(message, role, companion); },
                              Qt::QueuedConnection);
}

void runGuarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const AlarmReport &alarm) {
        showErrorBoxLater(alarm.message(), BoxRole::Alarm, alarm.companion());
    } catch (const ErrorReport &report) {
        showErrorBoxLater(report.message());
    } catch (...) {
        // A failure without a message text still must not end the program.
        showErrorBoxLater(QString());
    }
}
