#include "SleepInhibitor.h"
#include "Once.h"
#include "DesktopLog.h"
#include "SleepHold.h"
#include <utility>

namespace {
// The ways in use, and whether the log said that none of them holds.
struct Chosen
{
    std::vector<std::shared_ptr<SleepHold>> ways;
    Once saidNobodyHolds;
};

Chosen &chosen()
{
    static Chosen ways;
    return ways;
}

// Where every way refused: the count goes on without a hold.
void nobodyHolds(const QString &why)
{
    if (chosen().saidNobodyHolds())
        qCWarning(lcDesktop).noquote() << "Nothing holds off the machine's sleep while a count runs:" << why;
}
}

// Other ways, another story to tell once.
void useSleepHolds(std::vector<std::shared_ptr<SleepHold>> ways)
{
    chosen() = Chosen{std::move(ways), {}};
}

// The ways in turn: the next one once the one asked has refused, at once or later.
struct SleepInhibitor::Attempt : std::enable_shared_from_this<Attempt>
{
    QString reason;
    std::vector<std::shared_ptr<SleepHold>> ways;
    std::shared_ptr<void> held;
    QString whyNot = QStringLiteral("no way of holding it is known here");
    bool asking = false;

    void tryFrom(std::size_t next)
    {
        for (; next < ways.size(); ++next) {
            std::weak_ptr<Attempt> self = weak_from_this();
            asking = true;
            held = ways[next]->hold(reason, [self, next](const QString &why) {
                const auto attempt = self.lock();
                if (!attempt)
                    return;
                attempt->whyNot = why;
                if (attempt->asking)
                    return; // refused at once: the loop goes on
                attempt->held.reset();
                attempt->tryFrom(next + 1);
            });
            asking = false;
            if (held)
                return;
        }
        nobodyHolds(whyNot);
    }
};

SleepInhibitor::SleepInhibitor(const QString &reason) : m_attempt(std::make_shared<Attempt>())
{
    m_attempt->reason = reason;
    m_attempt->ways = chosen().ways.empty() ? systemSleepHolds() : chosen().ways;
    m_attempt->tryFrom(0);
}

SleepInhibitor::~SleepInhibitor() = default;
