#pragma once
#include "Notifier.h"
#include <QString>
#include <functional>
#include <memory>

// A desktop notification, for as long as the object lives, through the
// program's Notifier. Everything is asynchronous: with no notification
// server nothing waits and nothing is shown. The default action (a click on
// the notification) calls `onActivate` with the activation token the server
// sent, if any.
class DesktopNotification
{
public:
    DesktopNotification(const QString &summary, const QString &body, Notifier::Activated onActivate);
    // Closes the notification, also one the server has not confirmed yet.
    ~DesktopNotification();
    DesktopNotification(const DesktopNotification &) = delete;
    DesktopNotification &operator=(const DesktopNotification &) = delete;

    // Asks the server, once and without waiting, what it needs to know
    // (whether it reads the body as markup) before a notification is shown.
    static void learnServer();

private:
    std::shared_ptr<void> m_shown;
};
