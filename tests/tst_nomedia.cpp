// A program whose Qt finds no media backend: a Windows without Media
// Foundation (N editions, Server) or a copy without multimedia\, a Linux
// without Qt's GStreamer plugin. Qt would end the program at its first
// player; Start says why instead, and the count and its alarm go on as for
// any sound file that cannot be opened. A process of its own: once a
// backend is loaded, it stays.
#include "BoxWatcher.h"
#include "SoundPlayer.h"
#include "TestProgram.h"
#include "Unit2.h"
#include <QCoreApplication>
#include <QTest>

class TestNoMedia : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startSaysWhyAndTheCountGoesOn();
};

void TestNoMedia::initTestCase()
{
    // No folder to look for plugins in: the platform's is loaded already,
    // the media backend would be the first to be looked for.
    QCoreApplication::setLibraryPaths({});
}

void TestNoMedia::startSaysWhyAndTheCountGoesOn()
{
    TestProgram program;
    program.start();
    BoxWatcher watcher;
    Form2->show();
    Form2->setLength(1);
    Form2->setSoundFile(QStringLiteral(QUARZEL_FIXTURES "/tone.mp3"));
    QTest::mouseClick(Form2->Button2, Qt::LeftButton);
    QTRY_COMPARE(watcher.seen.size(), 1);
    const QString said = watcher.seen.at(0).text;
    QVERIFY2(said.startsWith("Cannot open the sound file \"") && said.contains("media backend"), qPrintable(said));
    QCOMPARE(watcher.seen.at(0).icon, QMessageBox::Critical);
    // The count runs; its alarm meets the closed player, and the stop tick
    // ends the count a second later.
    QVERIFY(Form2->Timer1->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(watcher.seen.size(), 2, 4000);
    QCOMPARE(watcher.seen.at(1).text, SoundPlayer::notOpenMessage() + ".");
    QTRY_VERIFY_WITH_TIMEOUT(!Form2->Timer1->isActive(), 3000);
    QCOMPARE(Form2->Edit1->text(), QString("0"));
    // A second Start asks again, and is told the same, at once.
    Form2->setLength(100);
    QTest::mouseClick(Form2->Button2, Qt::LeftButton);
    QTRY_COMPARE(watcher.seen.size(), 3);
    QCOMPARE(watcher.seen.at(2).text, said);
}

QTEST_MAIN(TestNoMedia)
#include "tst_nomedia.moc"
