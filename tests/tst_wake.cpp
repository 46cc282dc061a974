// Waking from a suspend: with logind on the system bus the count catches up
// the moment the machine wakes, not up to a second later. The system bus
// here is the test's own, with a stand-in for logind on it.
#include "BoxWatcher.h"
#include "PrivateBus.h"
#include "TestClock.h"
#include "Unit2.h"
#include "TestProgram.h"
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

class TestWake : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void countsOnlyWithTheTimerWhileNoLogind();
    void countsAtOnceOnWaking();

private:
    void sleepSignal(bool sleeping);

    std::unique_ptr<PrivateBus> m_bus;
    QString m_address;
};

void TestWake::initTestCase()
{
    // The program reads the system bus's address where libdbus does.
    m_bus = std::make_unique<PrivateBus>();
    m_address = m_bus->address();
    QVERIFY(!m_address.isEmpty());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toUtf8());
}

void TestWake::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus("logind");
    m_bus.reset();
}

void TestWake::sleepSignal(bool sleeping)
{
    QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                                     "PrepareForSleep");
    signal << sleeping;
    QVERIFY(QDBusConnection("logind").send(signal));
}

void TestWake::countsOnlyWithTheTimerWhileNoLogind()
{
    // Nobody owns logind's name yet: Start waits for nothing and the count
    // runs on its timer.
    TestProgram program;
    program.start();
    Form2->setLength(100);
    QElapsedTimer took;
    took.start();
    Form2->Button2Click();
    QVERIFY2(took.elapsed() < 500, qPrintable(QString::number(took.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(Form2->Edit1->text(), QString("99"), 3000);
}

void TestWake::countsAtOnceOnWaking()
{
    QDBusConnection logind = QDBusConnection::connectToBus(m_address, "logind");
    QVERIFY(logind.isConnected());
    QVERIFY(logind.registerService("org.freedesktop.login1"));
    TestClock clock; // stands still: the timer's own ticks find no second passed
    TestProgram program;
    program.start();
    Form2->setLength(100);
    Form2->Button2Click();

    // A wake counts only if no tick of the timer came before the field
    // changed; one that did leaves the try undecided, so try again.
    QSignalSpy timerTicks(Form2->Timer1, &QTimer::timeout);
    int left = 100;
    bool wokeAtOnce = false;
    for (int attempt = 0; attempt < 5 && !wokeAtOnce; ++attempt) {
        QTRY_VERIFY(!timerTicks.isEmpty()); // just after a tick of the timer
        QCoreApplication::processEvents(); // and the tick it queued
        sleepSignal(true);
        clock.move(5000); // five seconds asleep
        timerTicks.clear();
        sleepSignal(false);
        left -= 5;
        QTRY_COMPARE_WITH_TIMEOUT(Form2->Edit1->text(), QString::number(left), 2000);
        wokeAtOnce = timerTicks.isEmpty();
    }
    QVERIFY2(wokeAtOnce, "each time the count waited for the timer's tick");
}

QTEST_MAIN(TestWake)
#include "tst_wake.moc"
