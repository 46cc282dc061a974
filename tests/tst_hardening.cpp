// Bad input of every kind: what the user sees, and that nothing is lost.
#include "BoxWatcher.h"
#include "TestClock.h"
#include "Guard.h"
#include "SettingsFile.h"
#include "Unit6.h"
#include "Languages.h"
#include "PlayerProcesses.h"
#include "LineList.h"
#include "SoundPlayer.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "TestProgram.h"
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>
#include <sys/stat.h>

class TestHardening : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void badSettingsFile_data();
    void badSettingsFile();
    void badLanguageFile_data();
    void badLanguageFile();
    void readOnlyFilesAndFolders();
    void badSoundPath_data();
    void badSoundPath();
    void killDuringSave();
    void manyCyclesKeepNothingBehind();

private:
    std::unique_ptr<TestProgram> m_program;
};

void TestHardening::init()
{
    m_program = std::make_unique<TestProgram>();
}

void TestHardening::cleanup()
{
    m_program.reset();
}

static QByteArray header() { return "0\r\n1\r\n2\r\n3\r\n4\r\n"; }

static QByteArray garbage(int size)
{
    QByteArray b(size, 0);
    QRandomGenerator rng(1234);
    for (char &c : b)
        c = char(rng.bounded(256));
    return b;
}

// Makes `relative` a file of the given kind.
static void makeKind(const Workspace &ws, const QString &relative, const QString &kind, const QByteArray &goodText)
{
    const QString path = ws.path(relative);
    if (kind == "folder")
        QDir().mkpath(path);
    else if (kind == "fifo")
        QVERIFY(mkfifo(qPrintable(path), 0600) == 0);
    else if (kind == "100 MB") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(goodText);
        const QByteArray block = QByteArray(1023, 'x') + '\n';
        for (int i = 0; i < 100 * 1024; ++i)
            f.write(block);
    } else if (kind == "garbage")
        ws.write(relative, garbage(4096));
    else if (kind == "odd UTF-16") {
        const QString text = QString::fromUtf8(goodText);
        QByteArray b("\xFF\xFE");
        b.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        ws.write(relative, b + 'x');
    } else if (kind == "not UTF-8")
        ws.write(relative, goodText + "\xC3\x28 \xFF\r\n");
}

void TestHardening::badSettingsFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("atStart");  // what the start-up load shows
    QTest::addColumn<QString>("atShow");   // what showing the settings window shows
    QTest::addColumn<QString>("atSave");   // what Save with "Manter configurações" shows
    QTest::addColumn<bool>("applied");     // the progress bar row hidden by the file
    const QString open = "Cannot open file \"%1\". ", create = "Cannot create file \"%1\". ";
    QTest::newRow("folder") << "folder" << "" << "" << create + "Is a directory." << false;
    QTest::newRow("fifo") << "fifo" << "" << open + "Not a regular file." << create + "Not a regular file." << false;
    // Whatever stands on the sound line is taken for a sound file, which Save then refuses.
    const QString refused = "A música não está de acordo com os formatos suporados!";
    QTest::newRow("100 MB") << "100 MB" << "" << "" << refused << true;
    QTest::newRow("binary garbage") << "garbage" << "" << "" << refused << false;
    QTest::newRow("odd-length UTF-16") << "odd UTF-16" << "" << "" << "" << true;
    QTest::newRow("invalid UTF-8") << "not UTF-8" << "" << "" << "" << true;
}

void TestHardening::badSettingsFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, atStart);
    QFETCH(QString, atShow);
    QFETCH(QString, atSave);
    QFETCH(bool, applied);
    BoxWatcher watcher;
    const QString native = QDir::toNativeSeparators(m_program->workspace.configFile());
    const QByteArray good = header() + "false\r\n";
    makeKind(m_program->workspace, "config/interface.conf", kind, good);
    QFile::Permissions before = QFileInfo(m_program->workspace.configFile()).permissions();
    const qint64 size = QFileInfo(m_program->workspace.configFile()).size();

    m_program->start(TestProgram::Load::Run);
    QTRY_VERIFY(!Settings->Timer3->isActive());
    runQueued();
    QCOMPARE(watcher.seen.size(), atStart.isEmpty() ? 0 : 1);
    QCOMPARE(Form2->ProgressBar1->isHidden(), applied);

    watcher.seen.clear();
    Form3->show();
    runQueued();
    QCOMPARE(watcher.seen.isEmpty() ? QString() : watcher.seen.at(0).text, atShow.arg(native));

    watcher.seen.clear();
    Form3->CheckBox4->setChecked(true);
    Form3->CheckBox2->setChecked(false);
    runGuarded([] { Form3->Button1Click(); });
    runQueued();
    QCOMPARE(watcher.seen.isEmpty() ? QString() : watcher.seen.at(0).text, atSave.arg(native));
    const QFileInfo after(m_program->workspace.configFile());
    if (!atSave.isEmpty()) { // nothing was written
        QCOMPARE(after.size(), size);
        QCOMPARE(after.isDir(), kind == "folder"); // left as it was
        QCOMPARE(after.permissions(), before);
        return;
    }
    // Saved: the values are there, and nothing else was lost.
    LineList saved;
    saved.loadFromFile(SettingsFilePath);
    QCOMPARE(saved.line(6), QString("false"));
    QCOMPARE(saved.line(0), QString("0"));
}

void TestHardening::badLanguageFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("startCaption");
    const QString open = "Cannot open file \"%1\". ";
    QTest::newRow("missing folder") << "no folder" << open + "No such file or directory." << "Iniciar";
    QTest::newRow("folder") << "folder" << open + "Is a directory." << "Iniciar";
    QTest::newRow("fifo") << "fifo" << open + "Not a regular file." << "Iniciar";
    QTest::newRow("100 MB") << "100 MB" << "" << "Go";
    QTest::newRow("binary garbage") << "garbage" << "" << "";
    QTest::newRow("odd-length UTF-16") << "odd UTF-16" << "" << "Go";
    QTest::newRow("invalid UTF-8") << "not UTF-8" << "" << "Go";
}

void TestHardening::badLanguageFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, startCaption);
    BoxWatcher watcher;
    QFile::remove(m_program->workspace.path("idiomas/en.idioma"));
    if (kind == "no folder")
        QDir(m_program->workspace.path("idiomas")).removeRecursively();
    else
        makeKind(m_program->workspace, "idiomas/en.idioma", kind, "0\r\n1\r\n2\r\nTitle\r\nSettings\r\nGo\r\n");
    m_program->start();
    Form3->show();
    Form3->RadioButton5->setChecked(true);
    runGuarded([] { Form3->Button1Click(); });
    runQueued();
    const QString native = QDir::toNativeSeparators(m_program->workspace.path("idiomas/en.idioma"));
    QCOMPARE(watcher.seen.isEmpty() ? QString() : watcher.seen.at(0).text, message.arg(native));
    if (kind != "garbage")
        QCOMPARE(Form2->Button2->text(), startCaption);
    QCOMPARE(Form3->isHidden(), message.isEmpty()); // a failed load keeps the window open
}

void TestHardening::readOnlyFilesAndFolders()
{
    BoxWatcher watcher;
    m_program->workspace.write("config/interface.conf", header() + "true\r\n");
    m_program->workspace.write("idiomas/edit.idioma", "mine");
    QFile::setPermissions(m_program->workspace.path("config"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(m_program->workspace.configFile(), QFile::ReadOwner | QFile::ReadOther);
    QFile::setPermissions(m_program->workspace.path("idiomas"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(m_program->workspace.path("idiomas/edit.idioma"), QFile::ReadOwner | QFile::ReadOther);
    {
        Unprivileged nobody;
        if (!nobody.ok())
            QSKIP("cannot drop root privileges here");
        m_program->start(TestProgram::Load::Run);
        QTRY_VERIFY(!Settings->Timer3->isActive());
        Form3->show();
        Form3->CheckBox4->setChecked(true);
        runGuarded([] { Form3->Button1Click(); });
        QTRY_COMPARE(watcher.seen.size(), 1);
        QCOMPARE(watcher.seen.at(0).text, "Cannot create file \"" + QDir::toNativeSeparators(m_program->workspace.configFile())
                                              + "\". Permission denied.");
        runGuarded([] { Form3->Button4Click(); });
        Form6->Memo1->setPlainText("changed");
        runGuarded([] { Form6->Salvar1Click(); });
        QTRY_COMPARE(watcher.seen.size(), 2);
        QVERIFY(watcher.seen.at(1).text.endsWith("Permission denied."));
        QCOMPARE(Form6->Memo1->toPlainText(), QString("changed"));
        m_program->stop();
    }
    QFile::setPermissions(m_program->workspace.path("config"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(m_program->workspace.path("idiomas"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(m_program->workspace.read("config/interface.conf"), header() + "true\r\n");
    QCOMPARE(m_program->workspace.read("idiomas/edit.idioma"), QByteArray("mine"));
}

void TestHardening::badSoundPath_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << "folder" << "Is a directory.";
    QTest::newRow("fifo") << "fifo" << "Not a regular file.";
    QTest::newRow("empty file") << "empty" << "The file is empty.";
    QTest::newRow("text named .mp3") << "text" << "";
}

void TestHardening::badSoundPath()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    BoxWatcher watcher;
    const QString path = m_program->workspace.path("sound.mp3");
    if (kind == "folder")
        QDir().mkpath(path);
    if (kind == "fifo")
        QVERIFY(mkfifo(qPrintable(path), 0600) == 0);
    if (kind == "empty")
        m_program->workspace.write("sound.mp3", "");
    if (kind == "text")
        m_program->workspace.write("sound.mp3", "not a sound at all\n");
    m_program->start();
    Form2->setLength(5);
    Form2->Label5->setText(path);
    runGuarded([] { Form2->Button2Click(); });
    QTRY_COMPARE(watcher.seen.size(), 1);
    const QString text = watcher.seen.at(0).text;
    QVERIFY2(text.startsWith("Cannot open the sound file \"" + path + "\": "), qPrintable(text));
    QVERIFY2(text.endsWith(reason), qPrintable(text));
    QVERIFY(Form2->Timer1->isActive()); // the count runs all the same
    QVERIFY(!Form2->MediaPlayer1->isOpen());
}

void TestHardening::killDuringSave()
{
    // The settings file and the edited language file are both saved this way.
    LineList big;
    QString payload(200000, 'z');
    QStringList lines;
    for (int i = 0; i < 25; ++i)
        lines << payload;
    big.setText("version A\n" + lines.join('\n'));
    big.saveToFile(m_program->workspace.configFile());
    const QByteArray versionA = m_program->workspace.read("config/interface.conf");
    QByteArray versionB = versionA;
    versionB.replace(0, 9, "version B");
    QRandomGenerator rng(99);
    bool wroteB = false;
    for (int round = 0; round < 15; ++round) {
        QProcess saver;
        saver.start(QCoreApplication::applicationDirPath() + "/save_loop", {m_program->workspace.configFile()});
        // One to three whole saves, then a kill at a random moment of the next.
        QByteArray output;
        const int saves = 1 + round % 3;
        while (output.count("saved") < saves && saver.waitForReadyRead(10000))
            output += saver.readAllStandardOutput();
        QVERIFY(output.count("saved") >= saves);
        wroteB = wroteB || output.contains("saved B");
        QThread::msleep(rng.bounded(30));
        saver.kill();
        saver.waitForFinished();
        const QByteArray now = m_program->workspace.read("config/interface.conf");
        QVERIFY2(now == versionA || now == versionB, qPrintable(QString::number(now.size())));
    }
    // The loop did write the second version, so kills met both.
    QVERIFY(wroteB);
    // No temporary file is left behind in a way that could be taken for the file.
    QCOMPARE(QDir(m_program->workspace.path("config")).entryList({"interface.conf"}, QDir::Files).size(), 1);
}

void TestHardening::manyCyclesKeepNothingBehind()
{
    BoxWatcher watcher;
    TestClock clock;
    m_program->start();
    auto objects = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->findChildren<QObject *>().size() + 1;
        return n;
    };
    auto cycle = [&](int i) {
        Form2->setLength(2);
        Form2->Button2Click();
        clock.move(1000);
        Form2->Timer1Timer();
        Form5->Button2Click(); // reset
        Form3->Memo1.loadFromFile(i % 2 ? EnglishFile : PortugueseFile);
        ApplyLanguage(FirstCaptionLine);
    };
    // Counts that end in an alarm, with the sound player opened each time.
    auto alarm = [&] {
        Form2->Label5->setText(fixture("tone.mp3"));
        Form2->Edit1->setText("0");
        runGuarded([&] {
            Form2->Button2Click();
            clock.move(1000);
            Form2->Timer1Timer(); // alarm: notice box, closed by the watcher
            clock.move(1000);
            Form2->Timer1Timer(); // stop
        });
        Form2->Label5->setText("Padrão");
    };
    for (int i = 0; i < 50; ++i)
        cycle(i);
    alarm();
    runQueued();
    const int before = objects();
    for (int i = 0; i < 2000; ++i)
        runGuarded([&] { cycle(i); });
    for (int i = 0; i < 30; ++i)
        alarm();
    runQueued();
    QCOMPARE(watcher.seen.size(), 31);
    QCOMPARE(objects(), before + 0);
    QCOMPARE(playerProcesses().size(), 1); // the last file's only
}

QTEST_MAIN(TestHardening)
#include "tst_hardening.moc"
