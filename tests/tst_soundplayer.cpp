// The sound player on real MP3 and WMA files, with no sound card: GStreamer
// falls back to a sink that keeps real-time pace.
#include "ErrorReport.h"
#include "SoundPlayer.h"
#include "Workspace.h"
#include <QMediaPlayer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <sys/stat.h>

class TestSoundPlayer : public QObject
{
    Q_OBJECT
private slots:
    void playsAndStops_data();
    void playsAndStops();
    void openFailures_data();
    void openFailures();
    void nothingOpen();
    void missingSoundModule();
    void reopenStartsFromTheBeginning();
};

static QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ErrorReport &e) {
        return e.message();
    }
    return QString();
}

void TestSoundPlayer::playsAndStops_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("mp3") << fixture("tone.mp3");
    QTest::newRow("wma") << fixture("tone.wma");
}

void TestSoundPlayer::playsAndStops()
{
    QFETCH(QString, file);
    SoundPlayer player;
    player.setFileName(file);
    player.open();
    QVERIFY(player.isOpen());
    QVERIFY(!player.isPlaying());
    player.play();
    QTRY_VERIFY(player.isPlaying());
    auto *media = player.findChild<QMediaPlayer *>();
    QVERIFY(media);
    QTRY_VERIFY(media->position() > 300);
    player.stop();
    QVERIFY(!player.isPlaying());
    QCOMPARE(media->position(), 0);
}

void TestSoundPlayer::openFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing.mp3" << "No such file or directory";
    QTest::newRow("folder") << "folder.mp3" << "Is a directory";
    QTest::newRow("fifo") << "fifo.mp3" << "Not a regular file";
    QTest::newRow("empty") << "empty.mp3" << "The file is empty";
    QTest::newRow("text named .mp3") << "text.mp3" << "";
}

void TestSoundPlayer::openFailures()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    Workspace ws(false);
    QDir().mkpath(ws.path("folder.mp3"));
    QVERIFY(mkfifo(qPrintable(ws.path("fifo.mp3")), 0600) == 0);
    ws.write("empty.mp3", "");
    ws.write("text.mp3", "this is not audio, only text\n");
    SoundPlayer player;
    player.setFileName(ws.path(name));
    const QString message = errorOf([&] { player.open(); });
    QVERIFY2(message.startsWith("Cannot open the sound file \"" + ws.path(name) + "\": "), qPrintable(message));
    if (!reason.isEmpty())
        QVERIFY2(message.endsWith(reason), qPrintable(message));
    else
        QVERIFY2(message.size() > QString("Cannot open the sound file \"\": ").size() + ws.path(name).size(), qPrintable(message));
    QVERIFY(!player.isOpen());
    QCOMPARE(errorOf([&] { player.play(); }), SoundPlayer::notOpenMessage());
}

void TestSoundPlayer::nothingOpen()
{
    SoundPlayer player;
    QCOMPARE(errorOf([&] { player.play(); }), SoundPlayer::notOpenMessage());
    QCOMPARE(errorOf([&] { player.stop(); }), SoundPlayer::notOpenMessage());
    player.setFileName(fixture("tone.mp3")); // a name alone opens nothing
    QCOMPARE(errorOf([&] { player.play(); }), SoundPlayer::notOpenMessage());
}

// A broken install: the sound module is not beside the program.
void TestSoundPlayer::missingSoundModule()
{
    QProcess open;
    open.start(QStringLiteral(QUARZEL_OPEN_SOUND), {fixture("tone.mp3")});
    QVERIFY(open.waitForFinished(10000));
    QCOMPARE(open.exitCode(), 1);
    const QString message = QString::fromUtf8(open.readAllStandardOutput());
    QVERIFY2(message.startsWith("Cannot open the sound file \"" + fixture("tone.mp3")
                                + "\": The sound module \"" + QFileInfo(QUARZEL_OPEN_SOUND).path()
                                + "/sound/quarzel-sound\" cannot be loaded: "),
             qPrintable(message));
}

void TestSoundPlayer::reopenStartsFromTheBeginning()
{
    SoundPlayer player;
    player.setFileName(fixture("tone.wma"));
    player.open();
    player.play();
    QTRY_VERIFY(player.findChild<QMediaPlayer *>()->position() > 500);
    player.open(); // closes and opens again
    auto *media = player.findChild<QMediaPlayer *>();
    QCOMPARE(player.findChildren<QMediaPlayer *>().size(), 1);
    QCOMPARE(media->position(), 0);
    QVERIFY(!player.isPlaying());
    player.play();
    QTRY_VERIFY(player.isPlaying());
    // Played to its end, it is silent; a further play starts it again.
    QTRY_VERIFY_WITH_TIMEOUT(media->mediaStatus() == QMediaPlayer::EndOfMedia, 5000);
    QVERIFY(!player.isPlaying());
    player.play();
    QTRY_VERIFY(player.isPlaying());
    player.stop();
}

QTEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
