// The launcher: each user's own tree, never overwriting what the user keeps,
// and its two options.
#include "UserTree.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestLauncher : public QObject
{
    Q_OBJECT
private slots:
    void preparesAndKeepsTheUsersFiles();
    void folderThatCannotBeMade();
    void options_data();
    void options();
    void failureIsReportedOnStderr();
};

static void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

static QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A shipped tree: every file holds its own name and a release mark.
static void ship(const QString &root, const QByteArray &release)
{
    QDir().mkpath(root + "/config");
    QDir().mkpath(root + "/idiomas");
    for (const char *f : {"config/interface.conf", "idiomas/edit.idioma", "idiomas/pt.idioma", "idiomas/en.idioma"})
        write(root + '/' + f, QByteArray(f) + ' ' + release);
}

void TestLauncher::preparesAndKeepsTheUsersFiles()
{
    QTemporaryDir dir;
    const QString shipped = dir.filePath("usr/share/quarzel"), user = dir.filePath("home/quarzel");
    ship(shipped, "1");
    const UserTree tree(user, shipped);
    QCOMPARE(tree.prepare(), QString());
    QVERIFY(QFileInfo(tree.binFolder()).isDir());
    QCOMPARE(read(user + "/config/interface.conf"), QByteArray("config/interface.conf 1"));
    QCOMPARE(read(user + "/idiomas/en.idioma"), QByteArray("idiomas/en.idioma 1"));

    // The user saves settings and an edited language; a new release is installed.
    write(user + "/config/interface.conf", "mine");
    write(user + "/idiomas/edit.idioma", "my words");
    ship(shipped, "2");
    QCOMPARE(tree.prepare(), QString());
    QCOMPARE(read(user + "/config/interface.conf"), QByteArray("mine"));
    QCOMPARE(read(user + "/idiomas/edit.idioma"), QByteArray("my words"));
    QCOMPARE(read(user + "/idiomas/pt.idioma"), QByteArray("idiomas/pt.idioma 2"));
    QCOMPARE(read(user + "/idiomas/en.idioma"), QByteArray("idiomas/en.idioma 2"));

    // A file the user removed comes back from the install.
    QFile::remove(user + "/idiomas/edit.idioma");
    QCOMPARE(tree.prepare(), QString());
    QCOMPARE(read(user + "/idiomas/edit.idioma"), QByteArray("idiomas/edit.idioma 2"));
}

void TestLauncher::folderThatCannotBeMade()
{
    QTemporaryDir dir;
    ship(dir.filePath("shipped"), "1");
    write(dir.filePath("quarzel"), "a file where the folder should be");
    const QString failure = UserTree(dir.filePath("quarzel"), dir.filePath("shipped")).prepare();
    QVERIFY2(failure.startsWith("Cannot create the folder \"" + dir.filePath("quarzel/bin") + "\""),
             qPrintable(failure));
    QCOMPARE(read(dir.filePath("quarzel")), QByteArray("a file where the folder should be"));
}

void TestLauncher::options_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("version") << "--version" << 0 << "Quarzel 1.5.0.9\n" << "";
    QTest::newRow("help") << "--help" << 0 << "Usage: quarzel [--help | --version]" << "";
    QTest::newRow("unknown") << "--start" << 2 << "" << "Usage: quarzel [--help | --version]";
}

void TestLauncher::options()
{
    QFETCH(QString, option);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QTemporaryDir home;
    QProcess launcher;
    QProcessEnvironment env;
    env.insert("HOME", home.path());
    launcher.setProcessEnvironment(env); // no display: a window would fail to open
    launcher.start(QUARZEL_LAUNCHER, {option});
    QVERIFY(launcher.waitForFinished(5000));
    QCOMPARE(launcher.exitCode(), exitCode);
    const QString stdOut = QString::fromUtf8(launcher.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(launcher.readAllStandardError());
    QCOMPARE(stdOut.left(out.size()), out);
    QCOMPARE(stdErr.left(err.size()), err);
    QCOMPARE(stdOut.isEmpty(), out.isEmpty());
    QCOMPARE(stdErr.isEmpty(), err.isEmpty());
    QVERIFY(!QFileInfo::exists(home.filePath(".local/share/quarzel")));
}

void TestLauncher::failureIsReportedOnStderr()
{
    QTemporaryDir home;
    write(home.filePath("data"), "not a folder");
    QProcess launcher;
    QProcessEnvironment env;
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    launcher.setProcessEnvironment(env);
    launcher.start(QUARZEL_LAUNCHER, {});
    QVERIFY(launcher.waitForFinished(5000));
    QCOMPARE(launcher.exitCode(), 1);
    const QString err = QString::fromUtf8(launcher.readAllStandardError());
    QVERIFY2(err.startsWith("quarzel: Cannot create the folder \"" + home.filePath("data/quarzel/bin") + "\""),
             qPrintable(err));
}

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
