/*
 * Sends notifications through one Notifier: the one set with useNotifier, else the system's. The
 * handle that show returns is kept as long as the notification object.
 */
#include "DesktopNotification.h"
#include <utility>

namespace {
std::shared_ptr<Notifier> &chosen()
{
    static std::shared_ptr<Notifier> way;
    return way;
}
}

std::shared_ptr<Notifier> notifier()
{
    static const std::shared_ptr<Notifier> system = systemNotifier();
    return chosen() ? chosen() : system;
}

void useNotifier(std::shared_ptr<Notifier> way)
{
    // Null brings the system's notifier back for later calls.
    chosen() = std::move(way);
}

DesktopNotification::DesktopNotification(const QString &summary, const QString &body, Notifier::Activated onActivate)
    : m_shown(notifier()->show(summary, body, std::move(onActivate)))
{
}

DesktopNotification::~DesktopNotification() = default;

void DesktopNotification::learnServer()
{
    notifier()->learnServer();
}
