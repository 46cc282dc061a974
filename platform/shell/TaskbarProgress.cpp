#include "TaskbarProgress.h"
#include "BootClock.h"
#include <algorithm>
#include <cmath>

TaskbarProgress &TaskbarProgress::instance()
{
    static TaskbarProgress progress;
    return progress;
}

void TaskbarProgress::send()
{
    m_sentAt = bootClockMs();
    m_sentProgress = m_progress;
    deliver();
}

void TaskbarProgress::resend()
{
    if (m_progressVisible || m_urgent)
        send();
}

void TaskbarProgress::showProgress(double progress)
{
    progress = std::clamp(progress, 0.0, 1.0);
    // Measured from what went out last: a count of many small steps still
    // moves the dock's bar each time they add up to a step it can draw.
    const bool due = !m_progressVisible || std::abs(progress - m_sentProgress) >= ProgressStep
                     || (progress != m_sentProgress && bootClockMs() - m_sentAt >= 10'000);
    m_progress = progress;
    m_progressVisible = true;
    if (due)
        send();
}

void TaskbarProgress::hideProgress()
{
    if (!m_progressVisible)
        return;
    m_progressVisible = false;
    send();
}

void TaskbarProgress::setUrgent(bool urgent)
{
    if (m_urgent == urgent)
        return;
    m_urgent = urgent;
    send();
}

void TaskbarProgress::alarmOver()
{
    if (!m_urgent && !m_progressVisible)
        return;
    m_urgent = false;
    m_progressVisible = false;
    send();
}
