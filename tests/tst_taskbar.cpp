// The count on the program's taskbar entry (the launcher-entry signal that
// docks and task managers read), heard on the test's own session bus.
#include "BoxWatcher.h"
#include "LauncherEntry.h"
#include "PrivateBus.h"
#include "TestClock.h"
#include "Unit2.h"
#include "Unit5.h"
#include "WindowSet.h"
#include "Workspace.h"
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QSignalSpy>
#include <QTest>

struct Update
{
    QString appUri;
    QVariantMap properties;
    double progress() const { return properties.value("progress").toDouble(); }
    bool visible() const { return properties.value("progress-visible").toBool(); }
    bool urgent() const { return properties.value("urgent").toBool(); }
};

class Dock : public QObject
{
    Q_OBJECT
public:
    QList<Update> updates;
public slots:
    void update(const QString &appUri, const QVariantMap &properties) { updates.append({appUri, properties}); }
};

class TestTaskbar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void progressAsADockCanShowIt();
    void countAlarmAndStops();
    void saveDuringTheCountStartsTheBarAgain();
    void dockThatStartsLaterIsTold();

private:
    // The updates that came since the last look: `expected` of them, and
    // no more within a moment after.
    QList<Update> heard(int expected)
    {
        if (expected > 0)
            (void)QTest::qWaitFor([&] { return m_dock.updates.size() >= expected; }, 5000); // the caller compares
        QTest::qWait(150);
        return std::exchange(m_dock.updates, {});
    }
    // The clock moves; the program's timer (ticking as fast as it can here)
    // then finds the time passed.
    void tick(qint64 ms = 1000)
    {
        m_clock->move(ms);
        QSignalSpy timeouts(Form2->Timer1, &QTimer::timeout);
        (void)QTest::qWaitFor([&] { return timeouts.size() >= 2 || !Form2->Timer1->isActive(); }, 5000); // the caller checks what the tick did
        QCoreApplication::processEvents();
    }

    std::unique_ptr<PrivateBus> m_bus;
    Dock m_dock;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<Workspace> m_ws;
    std::unique_ptr<WindowSet> m_set;
};

void TestTaskbar::initTestCase()
{
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY(!m_bus->address().isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
    QDBusConnection dock = QDBusConnection::connectToBus(m_bus->address(), "dock");
    QVERIFY(dock.connect(QString(), QString(), "com.canonical.Unity.LauncherEntry", "Update", &m_dock,
                         SLOT(update(QString,QVariantMap))));
}

void TestTaskbar::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus("dock");
    m_bus.reset();
}

void TestTaskbar::init()
{
    m_clock = std::make_unique<TestClock>();
    m_ws = std::make_unique<Workspace>();
    m_set = std::make_unique<WindowSet>();
    Form2->Timer3->stop();
    Form2->Timer1->setInterval(1);
    heard(0);
}

void TestTaskbar::cleanup()
{
    m_set.reset();
    m_ws.reset();
    m_clock.reset();
    LauncherEntry::instance().alarmOver();
    heard(0);
}

void TestTaskbar::progressAsADockCanShowIt()
{
    LauncherEntry &entry = LauncherEntry::instance();
    entry.showProgress(0.5);
    QList<Update> updates = heard(1);
    QCOMPARE(updates.size(), 1);
    QCOMPARE(updates.at(0).appUri, QString("application://br.com.lumarek.Quarzel.desktop"));
    QCOMPARE(updates.at(0).properties.keys(), (QStringList{"progress", "progress-visible", "urgent"}));
    QCOMPARE(updates.at(0).progress(), 0.5);
    QVERIFY(updates.at(0).visible());

    entry.showProgress(0.5009); // less than a thousandth: no dock would draw it
    QCOMPARE(heard(0).size(), 0);
    m_clock->move(9'000);
    entry.showProgress(0.5009);
    QCOMPARE(heard(0).size(), 0);
    m_clock->move(1'000); // ten seconds since the last: sent all the same
    entry.showProgress(0.5009);
    QCOMPARE(heard(1).size(), 1);
    entry.showProgress(0.502);
    updates = heard(1);
    QCOMPARE(updates.size(), 1);
    QCOMPARE(updates.at(0).progress(), 0.502);

    entry.hideProgress();
    updates = heard(1);
    QCOMPARE(updates.size(), 1);
    QVERIFY(!updates.at(0).visible());
    entry.hideProgress(); // hidden already: nothing more
    QCOMPARE(heard(0).size(), 0);
}

void TestTaskbar::countAlarmAndStops()
{
    BoxWatcher watcher;
    bool urgentWhileOpen = false;
    watcher.onBox = [&](QMessageBox *) {
        const QList<Update> updates = heard(1);
        urgentWhileOpen = !updates.isEmpty() && updates.last().urgent();
        return true;
    };
    Form2->Edit2->setText("2");
    Form2->Edit1->setText("2");
    Form2->Button2Click();
    QList<Update> updates = heard(1);
    QCOMPARE(updates.size(), 1);
    QCOMPARE(updates.at(0).progress(), 0.0);
    QVERIFY(updates.at(0).visible());
    tick();
    tick();
    updates = heard(2);
    QCOMPARE(updates.size(), 2);
    QCOMPARE(updates.at(0).progress(), 0.5);
    QCOMPARE(updates.at(1).progress(), 1.0);
    QVERIFY(updates.at(1).visible() && !updates.at(1).urgent());

    tick(); // the alarm: its box is closed by the watcher
    QTRY_COMPARE(watcher.seen.size(), 1);
    QVERIFY(urgentWhileOpen);
    updates = heard(1);
    QCOMPARE(updates.size(), 1);
    QVERIFY(!updates.at(0).urgent() && !updates.at(0).visible());
    tick(); // the stop tick: nothing left to say
    QVERIFY(!Form2->Timer1->isActive());
    QCOMPARE(heard(0).size(), 0);

    // "Zerar" in the middle of a count stops it: the bar goes.
    Form2->Edit1->setText("2");
    Form2->Button2Click();
    tick();
    QVERIFY(heard(2).last().visible());
    Form5->Button2Click();
    updates = heard(1);
    QCOMPARE(updates.size(), 1);
    QVERIFY(!updates.at(0).visible());
}

void TestTaskbar::saveDuringTheCountStartsTheBarAgain()
{
    Form2->Edit2->setText("10");
    Form2->Edit1->setText("10");
    Form2->Button2Click();
    for (int i = 0; i < 5; ++i)
        tick();
    QCOMPARE(heard(6).last().progress(), 0.5);
    // What Save puts into the countdown window: the count goes on from the full length.
    Form2->Edit1->setText("10");
    tick();
    const QList<Update> updates = heard(1);
    QCOMPARE(updates.size(), 1);
    QCOMPARE(updates.at(0).progress(), 0.1);
    QVERIFY(updates.at(0).visible());
}

void TestTaskbar::dockThatStartsLaterIsTold()
{
    Form2->Edit2->setText("3600");
    Form2->Edit1->setText("3600");
    Form2->Button2Click();
    tick();
    heard(1);
    // A dock coming up takes com.canonical.Unity, and every entry tells it what it shows.
    QDBusConnection late = QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), "late dock");
    QVERIFY(late.registerService("com.canonical.Unity"));
    const QList<Update> updates = heard(1);
    QCOMPARE(updates.size(), 1);
    QCOMPARE(updates.at(0).progress(), 1.0 / 3600); // where it stands, sent or not
    QVERIFY(updates.at(0).visible());
    // And whoever asks is answered.
    const QString program = QDBusConnection::sessionBus().baseService();
    QDBusPendingReply<QVariantMap> reply = late.asyncCall(QDBusMessage::createMethodCall(
        program, "/br/com/lumarek/Quarzel/LauncherEntry", "com.canonical.Unity.LauncherEntry", "Query"));
    QTRY_VERIFY(reply.isFinished()); // the program answers from its event loop, which this test runs
    QVERIFY2(reply.isValid(), qPrintable(reply.error().message()));
    QCOMPARE(reply.value().value("progress").toDouble(), 1.0 / 3600);
    QVERIFY(reply.value().value("progress-visible").toBool());
    QDBusConnection::disconnectFromBus("late dock");
}

QTEST_MAIN(TestTaskbar)
#include "tst_taskbar.moc"
