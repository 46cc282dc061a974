#pragma once
#include <QObject>
#include <QString>
#include <functional>

// A desktop notification through the desktop's notification service, for as
// long as the object lives. Everything is asynchronous: with no notification
// server nothing waits and nothing is shown. The default action (a click on
// the notification) calls `onActivate` with the activation token the server
// sent, if any.
class DesktopNotification : public QObject
{
    Q_OBJECT
public:
    DesktopNotification(const QString &summary, const QString &body,
                        std::function<void(const QString &token)> onActivate);
    // Closes the notification, also one the server has not confirmed yet.
    ~DesktopNotification() override;

    // Asks the server, once and without waiting, whether it reads the body
    // as markup, so that the answer is there when a notification is shown.
    static void learnServer();
    // The body to send for a plain text: escaped where the server reads
    // markup, and also while that is not known yet, since most servers do.
    static QString bodyFor(const QString &text);

private:
    // What the service says of a notification, heard by the platform's file.
    class Listener;
    friend class Listener;
    void actionInvoked(uint id, const QString &action);
    void activationToken(uint id, const QString &token);

    uint m_id = 0;
    QString m_token;
    std::function<void(const QString &)> m_onActivate;
};
