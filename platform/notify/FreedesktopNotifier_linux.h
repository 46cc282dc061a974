#pragma once
#include "Notifier.h"

// Linux: the freedesktop notification service on the session bus. It is
// asked once whether it reads a body as markup; until it has said, a body is
// escaped, since most servers do.
class FreedesktopNotifier : public Notifier, public std::enable_shared_from_this<FreedesktopNotifier>
{
public:
    void learnServer() override;
    std::shared_ptr<void> show(const QString &summary, const QString &body, Activated onActivate) override;

    // The body to send for a plain text, as the server is known to read it.
    QString bodyFor(const QString &text) const;

private:
    enum class Markup { Unknown, Read, NotRead };
    Markup m_markup = Markup::Unknown;
    bool m_asked = false;
};
