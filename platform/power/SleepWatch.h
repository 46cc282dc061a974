#pragma once
#include <QObject>

// Tells when the machine wakes from a suspend, from the event loop once the
// system's own message about it has been handled: on Linux from logind on the
// system bus, on Windows from the power broadcast. Where nobody tells the
// program, it simply never tells: nothing waits for it.
class SleepWatch : public QObject
{
    Q_OBJECT
public:
    explicit SleepWatch(QObject *parent = nullptr);

signals:
    void woke();
};
