#pragma once
#include <QDBusObjectPath>
#include <QList>
#include <QObject>

// KDE's power management as a test sees it: what it was asked to wake the
// machine for. Behind an adaptor generated from the interface Debian's
// powerdevil package carries (tests/fixtures/dbus).
class PowerDevilStandIn : public QObject
{
    Q_OBJECT
public:
    struct Wakeup
    {
        QString service;
        QString path;
        qulonglong timestamp = 0;
        uint cookie = 0;
    };
    QList<Wakeup> scheduled;
    QList<int> cleared;

public Q_SLOTS:
    uint scheduleWakeup(const QString &service, const QDBusObjectPath &path, qulonglong timestamp)
    {
        scheduled.append({service, path.path(), timestamp, uint(scheduled.size() + 1)});
        return scheduled.last().cookie;
    }
    void clearWakeup(int cookie) { cleared.append(cookie); }
};
