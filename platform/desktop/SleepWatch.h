#pragma once
#include <QObject>

// Tells when the machine wakes from a suspend, from logind's PrepareForSleep
// on the system bus. Without a system bus, or without logind on it, it simply
// never tells: nothing waits for it.
class SleepWatch : public QObject
{
    Q_OBJECT
public:
    explicit SleepWatch(QObject *parent = nullptr);

signals:
    void woke();

private slots:
    void prepareForSleep(bool sleeping);
};
