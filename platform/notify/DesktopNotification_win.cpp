// Windows: no notification. A Windows program that wants the user's
// attention flashes its taskbar button (AttentionRequest) and comes to the
// front where Windows lets it; a toast would need a Start-menu shortcut and
// a notification icon the program does not otherwise have.
#include "DesktopNotification.h"

void DesktopNotification::learnServer() {}

QString DesktopNotification::bodyFor(const QString &text)
{
    return text;
}

DesktopNotification::DesktopNotification(const QString &, const QString &,
                                         std::function<void(const QString &)> onActivate)
    : m_onActivate(std::move(onActivate))
{
}

DesktopNotification::~DesktopNotification() = default;

void DesktopNotification::activationToken(uint, const QString &) {}

void DesktopNotification::actionInvoked(uint, const QString &) {}
