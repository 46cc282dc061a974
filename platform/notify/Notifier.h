#pragma once
#include <QString>
#include <functional>
#include <memory>

// One way of showing a desktop notification: the freedesktop notification
// service on Linux; none on Windows (the taskbar button flashes instead).
class Notifier
{
public:
    virtual ~Notifier() = default;

    using Activated = std::function<void(const QString &token)>;
    // Asks ahead, without waiting, what the notifications will need to know.
    virtual void learnServer() {}
    // Shows `summary` and `body` (plain text) for as long as what is returned
    // lives, without waiting; a click on it calls `onActivate` with the
    // activation token the desktop sent, if any.
    virtual std::shared_ptr<void> show(const QString &summary, const QString &body, Activated onActivate) = 0;
};

// Where the desktop shows no notifications.
class NullNotifier : public Notifier
{
public:
    std::shared_ptr<void> show(const QString &, const QString &, Activated) override { return nullptr; }
};

// The way this system offers (the platform's loader).
std::shared_ptr<Notifier> systemNotifier();

// The way the program uses: the system's, unless useNotifier() chose another.
std::shared_ptr<Notifier> notifier();
void useNotifier(std::shared_ptr<Notifier> way);
