#pragma once
#include "ErrorReport.h"
#include "MessageBoxes.h"
#include <functional>
#include <utility>

// The alarm, when it takes the error path: its box is an alarm box, holding
// what `companion` makes while it is open.
class AlarmReport : public ErrorReport
{
public:
    AlarmReport(QString message, BoxCompanion companion)
        : ErrorReport(std::move(message)), m_companion(std::move(companion))
    {
    }
    const BoxCompanion &companion() const { return m_companion; }

private:
    BoxCompanion m_companion;
};

// Every handler runs through guard(): an ErrorReport (or any other exception)
// stops at the guard, never crosses Qt's own frames, and its text goes to the
// error box from a queued call, after the handler and the event that caused it
// have unwound. That keeps timers ticking while the box is open.
void runGuarded(const std::function<void()> &handler);

// Shows the error box for `message` from the event loop, not from the caller's frame.
void showErrorBoxLater(const QString &message, BoxRole role = BoxRole::Ordinary, BoxCompanion companion = {});

// Takes none of the signal's arguments: a queued signal's private tag
// argument, for one, is not carried over.
template <class Handler>
auto guard(Handler handler)
{
    return [handler = std::move(handler)] { runGuarded(handler); };
}
