#include "KeepAwake.h"
#include "SleepInhibitor.h"
#include "WakeUp.h"

KeepAwake &KeepAwake::instance()
{
    static KeepAwake keeper;
    return keeper;
}

KeepAwake::KeepAwake() : m_afterAlarm(this)
{
    m_afterAlarm.setSingleShot(true);
    m_afterAlarm.setInterval(HoldAfterAlarmMs);
    connect(&m_afterAlarm, &QTimer::timeout, this, [this] { m_hold.reset(); });
}

KeepAwake::~KeepAwake() = default;

void KeepAwake::countRuns(qint64 alarmAt, const QString &reason)
{
    m_afterAlarm.stop();
    if (!m_hold)
        m_hold = std::make_unique<SleepInhibitor>(reason);
    const auto way = wakeUp();
    if (m_wakeUp && m_wakeUp != way)
        m_wakeUp->cancel();
    m_wakeUp = way;
    // A little ahead of the alarm's tick, which cancels the wake-up: never
    // before the wake-up it was due with has gone off.
    m_wakeUp->at(alarmAt - WakeAheadMs);
}

void KeepAwake::alarmRaised()
{
    if (m_wakeUp)
        m_wakeUp->cancel();
    if (m_hold)
        m_afterAlarm.start();
}

void KeepAwake::release()
{
    m_afterAlarm.stop();
    if (m_wakeUp)
        m_wakeUp->cancel();
    m_hold.reset();
}
