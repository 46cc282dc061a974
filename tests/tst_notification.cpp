// The alarm's desktop notification says what the alarm box says: its body is
// escaped for a server that reads markup (and for one that has not answered
// yet), and sent as it stands to one that does not. The server is a
// stand-in of the test's own, on the test's own session bus; each row gives
// the program a notifier of its own, which asks its server afresh.
#include "DesktopNotification.h"
#include "FreedesktopNotifier_linux.h"
#include <QScopeGuard>
#include "PrivateBus.h"
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <memory>
#include <QTest>
#include <QVariantMap>

class StandInServer : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList capabilities;
    bool answerCapabilities = true;
    bool asked = false;
    QStringList bodies;

public slots:
    QStringList GetCapabilities()
    {
        asked = true;
        if (!answerCapabilities)
            setDelayedReply(true); // a slow server: no answer while the test runs
        return capabilities;
    }
    uint Notify(const QString &, uint, const QString &, const QString &, const QString &body, const QStringList &,
                const QVariantMap &, int)
    {
        bodies.append(body);
        return uint(bodies.size());
    }
    void CloseNotification(uint) {}
};

class TestNotification : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void bodyAsTheServerReadsIt_data();
    void bodyAsTheServerReadsIt();

private:
    std::unique_ptr<PrivateBus> m_bus;
};

void TestNotification::initTestCase()
{
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY(!m_bus->address().isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
}

void TestNotification::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus("server");
    m_bus.reset();
}

void TestNotification::bodyAsTheServerReadsIt_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QString>("body");
    const QString escaped = QString::fromUtf8("Chá &amp; &lt;b&gt;bolo&lt;/b&gt; &lt;3 \"pronto\"");
    QTest::newRow("markup") << QStringList{"body", "body-markup", "actions"} << true << escaped;
    QTest::newRow("no markup") << QStringList{"body", "actions"} << true
                               << QString::fromUtf8("Chá & <b>bolo</b> <3 \"pronto\"");
    QTest::newRow("not known yet") << QStringList{"body"} << false << escaped;
}

void TestNotification::bodyAsTheServerReadsIt()
{
    QFETCH(QStringList, capabilities);
    QFETCH(bool, answers);
    QFETCH(QString, body);
    StandInServer server;
    server.capabilities = capabilities;
    server.answerCapabilities = answers;
    QDBusConnection bus = QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), "server");
    QVERIFY(bus.registerObject("/org/freedesktop/Notifications", &server, QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService("org.freedesktop.Notifications"));

    const auto notifier = std::make_shared<FreedesktopNotifier>();
    useNotifier(notifier);
    const auto restore = qScopeGuard([] { useNotifier({}); });
    DesktopNotification::learnServer();
    QTRY_VERIFY(server.asked);
    // The answer has come back once a body is sent as it stands; the other
    // rows must not wait for that.
    if (answers && !capabilities.contains("body-markup"))
        QTRY_COMPARE(notifier->bodyFor("<"), QString("<"));
    {
        DesktopNotification alarm("Quarzel", QString::fromUtf8("Chá & <b>bolo</b> <3 \"pronto\""), {});
        DesktopNotification plain("Quarzel", "Tempo limite atingido, sua contagem acabou!", {});
        QTRY_COMPARE(server.bodies.size(), 2);
    }
    QCOMPARE(server.bodies.at(0), body);
    QCOMPARE(server.bodies.at(1), QString("Tempo limite atingido, sua contagem acabou!"));
}

QTEST_MAIN(TestNotification)
#include "tst_notification.moc"
