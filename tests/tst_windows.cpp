// The Windows seams, on Windows' own platform plugin (under Wine here): the
// wake-up message, the taskbar button's progress, the boot clock, the error
// sound, where a portable and an installed copy keep their files.
#include "BootClock.h"
#include "BoxWatcher.h"
#include "ErrorSound.h"
#include "TestClock.h"
#include "TestProgram.h"
#include "Unit2.h"
#include "Unit5.h"
#include "WindowFrame.h"
#include "WorkingTree.h"
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>
#include <qt_windows.h>

namespace {
// What the taskbar seam says it asked of the taskbar, in order.
QStringList taskbarCalls;
QtMessageHandler previousHandler = nullptr;
void keepTaskbarCalls(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "quarzel.desktop") == 0
        && message.startsWith(u"Taskbar button:"))
        taskbarCalls << message.mid(16);
    else if (previousHandler)
        previousHandler(type, context, message);
}
}

class TestWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void platformIsWindows();
    void resumeMessageRunsTheCatchUpTick();
    void taskbarButtonFollowsTheCount();
    void borderChangeKeepsTheOuterRectangle();
    void bootClockCounts();
    void errorSoundReturnsAtOnce();
    void workingTree_data();
    void workingTree();

private:
    void tick(qint64 ms = 1000)
    {
        m_clock->move(ms);
        if (!Form2->Timer1->isActive())
            return;
        QSignalSpy timeouts(Form2->Timer1, &QTimer::timeout);
        Form2->Timer1->start(0);
        QVERIFY(timeouts.wait(5000));
    }
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<TestProgram> m_program;
};

void TestWindows::init()
{
    m_clock = std::make_unique<TestClock>();
    m_program = std::make_unique<TestProgram>();
    m_program->start();
    Form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
}

void TestWindows::cleanup()
{
    m_program.reset();
    m_clock.reset();
}

void TestWindows::platformIsWindows()
{
    QCOMPARE(QGuiApplication::platformName(), QString("windows"));
    QVERIFY(Form2->internalWinId());
}

void TestWindows::resumeMessageRunsTheCatchUpTick()
{
    Form2->setLength(100);
    Form2->Button2Click();
    QCOMPARE(Form2->Edit1->text(), QString("100"));
    const auto hwnd = reinterpret_cast<HWND>(Form2->internalWinId());
    // Asleep for five seconds: the timer's tick has not come, Windows tells
    // the window it woke; the count is where the clock says, at once.
    m_clock->move(5000);
    SendMessageW(hwnd, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
    QCOMPARE(Form2->Edit1->text(), QString("95"));
    // Other power messages are not a wake-up.
    m_clock->move(3000);
    SendMessageW(hwnd, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
    SendMessageW(hwnd, WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, 0);
    QCOMPARE(Form2->Edit1->text(), QString("95"));
    SendMessageW(hwnd, WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
    QCOMPARE(Form2->Edit1->text(), QString("92"));

    // No count, no tick: a wake-up after "Zerar" changes nothing.
    Form5->Button2Click();
    QVERIFY(!Form2->Timer1->isActive());
    const QString shown = Form2->Edit1->text();
    m_clock->move(5000);
    SendMessageW(hwnd, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
    QCOMPARE(Form2->Edit1->text(), shown);
}

void TestWindows::taskbarButtonFollowsTheCount()
{
    QLoggingCategory::setFilterRules(QStringLiteral("quarzel.desktop.debug=true"));
    taskbarCalls.clear();
    previousHandler = qInstallMessageHandler(keepTaskbarCalls);
    const auto restore = qScopeGuard([] {
        qInstallMessageHandler(previousHandler);
        QLoggingCategory::setFilterRules(QString());
    });
    BoxWatcher watcher;
    QStringList whileOpen;
    watcher.onBox = [&](QMessageBox *) {
        whileOpen = taskbarCalls;
        return true;
    };
    Form2->setLength(2);
    Form2->Button2Click();
    tick();
    tick();
    QCOMPARE(taskbarCalls, (QStringList{"progress 0 of 1000", "progress 500 of 1000", "progress 1000 of 1000"}));
    tick(); // the alarm: the box is closed by the watcher
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(whileOpen.value(3), QString("error state"));
    QCOMPARE(taskbarCalls.mid(3), (QStringList{"error state", "no progress"}));
    tick(); // the stop tick: nothing more
    QVERIFY(!Form2->Timer1->isActive());
    QCOMPARE(taskbarCalls.size(), 5);
}

// Windows draws the frames itself (as Wine does without a window manager):
// a change of border keeps the window's outer rectangle, by Qt's own frame
// geometry, and the client area takes up the difference.
void TestWindows::borderChangeKeepsTheOuterRectangle()
{
    QCOMPARE(borderStyle(Form2), Frame::ToolWindow);
    const QRect outer = Form2->frameGeometry();
    const QSize toolClient = Form2->size();
    setBorderStyle(Form2, Frame::Single);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QTRY_COMPARE(Form2->frameGeometry(), outer);
    // No frame: the client area is the whole outer rectangle.
    setBorderStyle(Form2, Frame::None);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QTRY_COMPARE(Form2->geometry(), outer);
    QVERIFY(Form2->height() > toolClient.height());
    setBorderStyle(Form2, Frame::ToolWindow);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QTRY_COMPARE(Form2->frameGeometry(), outer);
    QCOMPARE(Form2->size(), toolClient);
}

void TestWindows::bootClockCounts()
{
    const qint64 before = systemBootClockMs();
    QVERIFY(before > 0);
    QThread::msleep(300);
    const qint64 passed = systemBootClockMs() - before;
    QVERIFY2(passed >= 280 && passed < 5000, qPrintable(QString::number(passed)));
}

void TestWindows::errorSoundReturnsAtOnce()
{
    // Windows plays it on its own; whether it is heard, only a machine
    // with speakers shows.
    QLoggingCategory::setFilterRules(QStringLiteral("quarzel.sound.warning=true"));
    const auto restore = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QElapsedTimer took;
    took.start();
    playErrorSound();
    QVERIFY2(took.elapsed() < 2000, qPrintable(QString::number(took.elapsed())));
}

void TestWindows::workingTree_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("portable copy") << false;
    QTest::newRow("installed") << true;
}

// A copy of the program's tree: bin\, config\interface.conf, idiomas\, and
// for an installed one the installer's Uninstall.exe.
void TestWindows::workingTree()
{
    QFETCH(bool, installed);
    QTemporaryDir copy;
    QDir top(copy.path());
    QVERIFY(top.mkpath("bin") && top.mkpath("config") && top.mkpath("idiomas"));
    QVERIFY(QFile::copy(QUARZEL_DATA "/config/interface.conf", top.filePath("config/interface.conf")));
    for (const char *name : {"pt.idioma", "en.idioma", "edit.idioma"})
        QVERIFY(QFile::copy(QStringLiteral(QUARZEL_DATA "/idiomas/") + name, top.filePath("idiomas/") + name));
    if (installed)
        QFile(top.filePath("Uninstall.exe")).open(QIODevice::WriteOnly);
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                        + QStringLiteral("/Quarzel");
    const auto restore = qScopeGuard([previous = QDir::currentPath(), own] {
        QDir::setCurrent(previous);
        QDir(own).removeRecursively();
    });
    QVERIFY(!QFileInfo::exists(own));

    QCOMPARE(enterWorkingTreeOf(top.filePath("bin")), QString());
    if (!installed) {
        // Works beside itself; nothing in the user's folder, and the probe
        // that found the folder writable left nothing behind.
        QCOMPARE(QDir::currentPath(), QDir(top.filePath("bin")).canonicalPath());
        QVERIFY(!QFileInfo::exists(own));
        QCOMPARE(top.entryList({"*"}, QDir::Files | QDir::Hidden, QDir::Name), QStringList());
        QCOMPARE(QDir(top.filePath("config")).entryList(QDir::Files | QDir::Hidden), QStringList{"interface.conf"});
        return;
    }
    // Works in the user's own tree, laid out as the copy, the settings
    // file's language the display language's (English under Wine).
    QCOMPARE(QDir::currentPath(), QDir(own + "/bin").canonicalPath());
    QVERIFY(QFileInfo::exists("../config/interface.conf"));
    for (const char *name : {"pt.idioma", "en.idioma", "edit.idioma"})
        QVERIFY2(QFileInfo::exists(QStringLiteral("../idiomas/") + name), name);
    QFile settings("../config/interface.conf");
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = settings.readAll().split('\n');
    const QByteArray expected = QLocale::system().uiLanguages().value(0).startsWith("pt") ? "1\r" : "2\r";
    QCOMPARE(lines.value(9), expected);
    // A second start keeps what the user has.
    settings.close();
    QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Append));
    settings.write("mine\r\n");
    settings.close();
    QCOMPARE(enterWorkingTreeOf(top.filePath("bin")), QString());
    QFile again("../config/interface.conf");
    QVERIFY(again.open(QIODevice::ReadOnly));
    QVERIFY(again.readAll().endsWith("mine\r\n"));
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
