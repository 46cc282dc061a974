#include "Guard.h"
#include "MessageBoxes.h"
#include <QCoreApplication>
#include <QMetaObject>

void showErrorBoxLater(const QString &message)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), [message] { ErrorBox(message); },
                              Qt::QueuedConnection);
}

void runGuarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const ErrorReport &report) {
        showErrorBoxLater(report.message());
    } catch (...) {
        // A failure without a message text still must not end the program.
        showErrorBoxLater(QString());
    }
}
