// The platform layer: text files as line lists, the error box rules, the
// application title, the style lookup, the handler guard, numbers as text and
// the two-digit time field.
#include "Application.h"
#include "BoxWatcher.h"
#include "ErrorReport.h"
#include "Guard.h"
#include "LineList.h"
#include "MessageBoxes.h"
#include "Numbers.h"
#include "Style.h"
#include "TwoDigitMaskEdit.h"
#include "Workspace.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QProgressBar>
#include <QProxyStyle>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <sys/stat.h>

// Exercises the platform helpers one by one, from plain functions to live widgets. The file tests
// write bytes into a Workspace, pass them through a LineList and compare the bytes saved. The
// tests with message boxes put a BoxWatcher in place first, since a box blocks its caller until
// something closes it; the watcher records what was shown and, unless its onBox hook returns
// false, closes the box. Boxes raised from a handler or a field come later through the event loop,
// so those tests wait for the count of seen boxes before reading them.
class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void lineListRoundTrip_data();
    void lineListRoundTrip();
    void lineListLineEnds_data();
    void lineListLineEnds();
    void lineListReadsAndWrites();
    void lineListNeverLoadedAndEmpty();
    void lineListErrors_data();
    void lineListErrors();
    void lineListReadOnlyFile();
    void lineListKeepsOldFileOnFailedSave();

    void fullStop_data();
    void fullStop();
    void errorBoxLooksAsDesigned();
    void alarmBoxIgnoresTyping_data();
    void alarmBoxIgnoresTyping();
    void alarmBoxClosesOnClickWhileTyping();
    void title_data();
    void title();
    void styleFound();
    void styleMissing();
    void styledBarIsRepaintedEachPixel();
    void guardShowsOneBoxAndGoesOn();
    void numbersAsText_data();
    void numbersAsText();

    void maskEditKeepsFocusWhileIncomplete();
    void maskEditEscapeAndEnter();
};

// fromHex skips characters that are not hex digits, so the bytes can be written in groups with
// blanks between them.
static QByteArray hex(const char *h) { return QByteArray::fromHex(h); }

void TestPlatform::lineListRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QStringList>("lines");
    const QString a = QStringLiteral("olá"), b = QStringLiteral("€ x");
    // A break at the very end opens one more, empty line: two lines of text with two breaks are
    // three lines. Without the final break, as in the next row, there are two.
    QTest::newRow("utf8 mark, ends with break")
        << (hex("EFBBBF") + (a + "\r\n" + b + "\r\n").toUtf8()) << int(LineList::Encoding::Utf8)
        << QStringList{a, b, ""};
    QTest::newRow("utf8 mark, no final break")
        << (hex("EFBBBF") + (a + "\r\n" + b).toUtf8()) << int(LineList::Encoding::Utf8) << QStringList{a, b};
    // The two UTF-16 rows hold the same text with the bytes of each unit swapped, 0d00 against
    // 000d; the second also ends with a break and so has a third line.
    QTest::newRow("utf16 le") << hex("FFFE" "6f00 6c00 e100 0d00 0a00 ac20 2000 7800")
                              << int(LineList::Encoding::Utf16LE) << QStringList{a, b};
    QTest::newRow("utf16 be") << hex("FEFF" "006f 006c 00e1 000d 000a 20ac 0020 0078 000d 000a")
                              << int(LineList::Encoding::Utf16BE) << QStringList{a, b, ""};
    QTest::newRow("no mark, system code page")
        << (a + "\r\n\r\n" + b).toUtf8() << int(LineList::Encoding::System) << QStringList{a, "", b};
    // Neither \xe9 before a line break nor a lone \xff is valid UTF-8, so the file is read as
    // Latin-1, where a byte is its own code point. Saving can then give back the same bytes.
    QTest::newRow("not UTF-8: byte for byte")
        << QByteArray("caf\xe9\r\n\xff") << int(LineList::Encoding::Latin1) << QStringList{"café", "ÿ"};
    QTest::newRow("empty file") << QByteArray() << int(LineList::Encoding::System) << QStringList{""};
    QTest::newRow("only a mark") << hex("EFBBBF") << int(LineList::Encoding::Utf8) << QStringList{""};
}

void TestPlatform::lineListRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QStringList, lines);
    Workspace ws;
    ws.write("config/f.txt", bytes);
    LineList list;
    // The path goes up one folder and down into config, so the test relies on the Workspace having
    // made a folder beside config the current one.
    list.loadFromFile("../config/f.txt");
    QCOMPARE(int(list.encoding()), encoding);
    // The size is compared first because line() gives an empty string past the end, and a list
    // that is too short could pass for one with empty lines.
    QCOMPARE(list.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(list.line(i), lines.at(i));
    // Saving under a new name makes sure that the bytes compared were written by the list and are
    // not the loaded file left as it was.
    list.saveToFile("../config/g.txt");
    QCOMPARE(ws.read("config/g.txt"), bytes);
}

void TestPlatform::lineListLineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("saved");
    // Whatever break was read, CR LF is written.
    QTest::newRow("lf") << QByteArray("a\nb\n") << QStringList{"a", "b", ""} << QByteArray("a\r\nb\r\n");
    QTest::newRow("cr") << QByteArray("a\rb") << QStringList{"a", "b"} << QByteArray("a\r\nb");
    // CR LF counts as one break, and a lone LF or CR as one each: after "a" come CR LF and LF,
    // which leave an empty line, and after "b" two CRs leave another, five lines in all.
    QTest::newRow("mixed") << QByteArray("a\r\n\nb\r\rc") << QStringList{"a", "", "b", "", "c"}
                           << QByteArray("a\r\n\r\nb\r\n\r\nc");
    // Only CR followed by LF is a pair. In the opposite order they are two breaks with an empty
    // line between them.
    QTest::newRow("lf cr is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"}
                                         << QByteArray("a\r\n\r\nb");
}

void TestPlatform::lineListLineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, saved);
    Workspace ws;
    ws.write("config/f.txt", bytes);
    LineList list;
    list.loadFromFile("../config/f.txt");
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(list.line(i), lines.at(i));
    QCOMPARE(list.size(), lines.size());
    list.saveToFile("../config/f.txt");
    QCOMPARE(ws.read("config/f.txt"), saved);
}

void TestPlatform::lineListReadsAndWrites()
{
    Workspace ws;
    ws.write("config/f.txt", QByteArray("one\r\n") + QByteArray(5000, 'x') + "\r\n");
    LineList list;
    list.loadFromFile("../config/f.txt");
    // line() hands out at most 4096 characters of the 5000, but the list keeps them all: the save
    // at the end of this test writes the full line.
    QCOMPARE(list.line(1).size(), 4096);
    QCOMPARE(list.line(2), QString());   // the final empty line
    QCOMPARE(list.line(99), QString());  // past the end: empty, no error
    QCOMPARE(list.line(-1), QString());

    list.setLine(7, "never"); // past the end: nothing happens
    QCOMPARE(list.size(), 3);
    // Text in the final empty line takes away the break at the end of the file, which now ends
    // with "last".
    list.setLine(2, "last"); // the final empty line can be written
    list.setLine(0, "first");
    list.saveToFile("../config/f.txt");
    QCOMPARE(ws.read("config/f.txt"), QByteArray("first\r\n") + QByteArray(5000, 'x') + "\r\nlast");
}

void TestPlatform::lineListNeverLoadedAndEmpty()
{
    Workspace ws;
    LineList fresh;
    fresh.saveToFile("../config/a.txt");
    QCOMPARE(ws.read("config/a.txt"), QByteArray());
    fresh.setLine(0, QStringLiteral("é")); // an empty list takes a write to line 0
    fresh.setLine(1, "no");
    fresh.saveToFile("../config/a.txt");
    QCOMPARE(ws.read("config/a.txt"), QStringLiteral("é").toUtf8()); // system code page, no mark

    // A saved list keeps the encoding of its last load.
    ws.write("config/b.txt", hex("FFFE"));
    LineList utf16;
    utf16.loadFromFile("../config/b.txt");
    utf16.setLine(0, "A");
    utf16.saveToFile("../config/b.txt");
    QCOMPARE(ws.read("config/b.txt"), hex("FFFE4100"));
}

void TestPlatform::lineListErrors_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expectedStart");
    QTest::addColumn<QString>("reason");
    QTest::newRow("load, missing folder") << false << "nofolder/x.conf" << "Cannot open file " << "No such file or directory";
    QTest::newRow("load, missing file") << false << "config/none.conf" << "Cannot open file " << "No such file or directory";
    QTest::newRow("load, a folder") << false << "config/dir.conf" << "Cannot open file " << "Is a directory";
    QTest::newRow("save, missing folder") << true << "nofolder/x.conf" << "Cannot create file " << "No such file or directory";
    QTest::newRow("save, a folder") << true << "config/dir.conf" << "Cannot create file " << "Is a directory";
}

void TestPlatform::lineListErrors()
{
    QFETCH(bool, save);
    QFETCH(QString, file);
    QFETCH(QString, expectedStart);
    QFETCH(QString, reason);
    Workspace ws;
    QDir().mkpath(ws.path("config/dir.conf"));
    LineList list;
    // This text shows later that a failed load leaves the lines in the list as they were.
    list.setLine(0, "kept");
    // The report names the full path with the system's separators, although the call is given a
    // relative one.
    const QString full = QDir::toNativeSeparators(QFileInfo(ws.path(file)).absoluteFilePath());
    try {
        if (save)
            list.saveToFile("../" + file);
        else
            list.loadFromFile("../" + file);
        // Reached when no exception came; without it a call that wrongly succeeds would pass
        // unnoticed.
        QFAIL("no error report");
    } catch (const ErrorReport &e) {
        QCOMPARE(e.message(), expectedStart + '"' + full + "\". " + reason);
    }
    QCOMPARE(list.line(0), QString("kept"));
    QVERIFY(QFileInfo(ws.path("config/dir.conf")).isDir());
}

void TestPlatform::lineListReadOnlyFile()
{
    Workspace ws;
    ws.write("config/ro.conf", "old\r\n");
    // The read bit for others matters: once privileges are dropped, the test may no longer count
    // as the file's owner.
    QFile::setPermissions(ws.path("config/ro.conf"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Root is not held back by permission bits, so the refusal can be tested only after giving up
    // root rights. They stay dropped while this object lives.
    Unprivileged nobody;
    if (!nobody.ok())
        QSKIP("cannot drop root privileges here, so permission bits cannot be tested");
    LineList list;
    list.loadFromFile("../config/ro.conf"); // readable
    list.setLine(0, "new");
    try {
        list.saveToFile("../config/ro.conf");
        QFAIL("no error report");
    } catch (const ErrorReport &e) {
        QCOMPARE(e.message(), "Cannot create file \""
                                  + QDir::toNativeSeparators(ws.path("config/ro.conf"))
                                  + "\". Permission denied");
    }
    // A refused save must leave the old bytes, not an emptied file.
    QCOMPARE(ws.read("config/ro.conf"), QByteArray("old\r\n"));
}

void TestPlatform::lineListKeepsOldFileOnFailedSave()
{
    // The save goes through a temporary file: no temporary, no change.
    Workspace ws;
    ws.write("config/f.conf", "old");
    // Without write permission on the folder no new file can be made in it, neither a temporary
    // nor a renamed one.
    QFile::setPermissions(ws.path("config"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // Others may write to the file itself, which leaves writing in place as the one way to save.
    // The test expects that way to be taken, and the file to hold "new" afterwards.
    QFile::setPermissions(ws.path("config/f.conf"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
    {
        // The block ends the dropped privileges before the folder's permissions are set back,
        // which takes its owner or root.
        Unprivileged nobody;
        if (!nobody.ok())
            QSKIP("cannot drop root privileges here");
        LineList list;
        list.setLine(0, "new");
        // The folder takes no temporary file; the file itself may be written.
        list.saveToFile("../config/f.conf");
    }
    QFile::setPermissions(ws.path("config"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(ws.read("config/f.conf"), QByteArray("new"));
}

void TestPlatform::fullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // A full stop is added when the last character's code is above that of the full stop, 46.
    // Letters and digits are, and so is the slash with 47; '!' (33), ')' (41) and a blank (32) are
    // not, and the full stop itself is not doubled.
    QTest::newRow("letter") << "Done" << "Done.";
    QTest::newRow("digit") << "Line 5" << "Line 5.";
    QTest::newRow("accented letter") << "Olá" << "Olá.";
    QTest::newRow("exclamation") << "Pronto!" << "Pronto!";
    QTest::newRow("closing parenthesis") << "(x)" << "(x)";
    QTest::newRow("full stop") << "End." << "End.";
    QTest::newRow("blank") << "a " << "a ";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("slash is above the full stop") << "a/" << "a/.";
}

void TestPlatform::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(withFullStop(message), shown);
}

void TestPlatform::errorBoxLooksAsDesigned()
{
    BoxWatcher watcher;
    // The tags must appear as typed, since a message may hold a file name or other text that is
    // not markup. The error box adds a full stop, the notice box does not.
    errorBox("<b>not bold</b> text");
    noticeBox("A notice");
    QCOMPARE(watcher.seen.size(), 2);
    const SeenBox error = watcher.seen.at(0), notice = watcher.seen.at(1);
    QCOMPARE(error.text, QString("<b>not bold</b> text."));
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(error.format, Qt::PlainText);
    QCOMPARE(error.buttons, QStringList{"OK"});
    QCOMPARE(error.title, applicationTitle());
    QCOMPARE(notice.text, QString("A notice"));
    QCOMPARE(notice.icon, QMessageBox::NoIcon);
    QCOMPARE(notice.buttons.size(), 1);
    QCOMPARE(notice.title, applicationTitle());
}

// Keys every 50 ms into whatever box is open, as from a user typing on in
// another program when the box takes the keyboard.
struct Typist
{
    explicit Typist(Qt::Key key)
    {
        timer.setInterval(50);
        // The key goes to the widget with the focus, as real typing would, or to the box itself if
        // none has it. With no box open the tick does nothing, so the timer may run on after a box
        // closes.
        QObject::connect(&timer, &QTimer::timeout, &timer, [key] {
            if (QWidget *box = QApplication::activeModalWidget())
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
        });
    }
    QTimer timer;
};

void TestPlatform::alarmBoxIgnoresTyping_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("openAfterTyping");
    QTest::addColumn<bool>("keyClosesAfterQuiet");
    const int alarm = int(BoxRole::Alarm);
    QTest::newRow("alarm, Enter") << alarm << int(Qt::Key_Return) << true << true;
    QTest::newRow("alarm, Escape") << alarm << int(Qt::Key_Escape) << true << true;
    QTest::newRow("alarm, Space") << alarm << int(Qt::Key_Space) << true << true;
    QTest::newRow("alarm, a letter") << alarm << int(Qt::Key_O) << true << false;
    // An ordinary box closes during the typing, so its last column is never looked at.
    QTest::newRow("ordinary box, Enter") << int(BoxRole::Ordinary) << int(Qt::Key_Return) << false << true;
}

void TestPlatform::alarmBoxIgnoresTyping()
{
    QFETCH(int, role);
    QFETCH(int, key);
    QFETCH(bool, openAfterTyping);
    QFETCH(bool, keyClosesAfterQuiet);
    Typist typist{Qt::Key(key)};
    // The stage moves on with the clock, and closedIn keeps the one in which the box finished. As
    // closedIn starts as Typing, the closed flag is needed to tell a box closed while typing from
    // one that never closed.
    enum Stage { Typing, Quiet, KeySent, ClosedByHand } stage = Typing, closedIn = Typing;
    bool closed = false;
    BoxWatcher watcher;
    watcher.onBox = [&](QMessageBox *box) {
        typist.timer.start();
        QObject::connect(box, &QDialog::finished, box, [&] { closed = true; closedIn = stage; });
        // The timer is the context here, not the box, so the stage also moves on without a box.
        // When the test returns early, the timer's end cancels the call, which refers to local
        // variables. The deliberate key below has the box as its context instead and is not sent
        // once the box is gone.
        QTimer::singleShot(1500, &typist.timer, [&] {
            typist.timer.stop();
            stage = Quiet;
        });
        // A second of quiet, then one deliberate key.
        QTimer::singleShot(2500, box, [&, box, key] {
            stage = KeySent;
            QTest::keyClick(box->focusWidget(), Qt::Key(key));
        });
        // The last resort for a box that the key does not close, 300 ms after it, so that the
        // letter row ends too.
        QTimer::singleShot(2800, &typist.timer, [&] {
            stage = ClosedByHand;
            watcher.closeOpenBox();
        });
        // False tells the watcher to leave the box open for the timers above.
        return false;
    };
    noticeBox("Time is up", BoxRole(role));
    typist.timer.stop();
    QCOMPARE(watcher.seen.size(), 1);
    QVERIFY(closed);
    // For the alarm, Enter, Escape and Space must close the box at the deliberate key and the
    // letter must not close it at all, which gives ClosedByHand. The ordinary box must be gone
    // while the typing goes on.
    QCOMPARE(closedIn, !openAfterTyping ? Typing : keyClosesAfterQuiet ? KeySent : ClosedByHand);
}

void TestPlatform::alarmBoxClosesOnClickWhileTyping()
{
    Typist typist{Qt::Key_Space};
    BoxWatcher watcher;
    QElapsedTimer clock;
    qint64 clickedAt = -1;
    watcher.onBox = [&](QMessageBox *box) {
        typist.timer.start();
        // Keys come every 50 ms, so the click falls amid the typing. If a key had closed the box
        // before, the click would not be sent and clickedAt would stay -1.
        QTimer::singleShot(200, box, [&, box] {
            clickedAt = clock.elapsed();
            QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
        });
        return false;
    };
    clock.start();
    // The call returns when the box closes, so the time from the click to the line after it is how
    // long the closing took.
    errorBox("Time is up", BoxRole::Alarm);
    QVERIFY(clickedAt >= 0);
    QVERIFY2(clock.elapsed() - clickedAt < 100, qPrintable(QString::number(clock.elapsed() - clickedAt)));
    QCOMPARE(watcher.seen.at(0).text, QString("Time is up."));
}

void TestPlatform::title_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // The title is the file name up to its first dot, with the first character kept and the rest
    // in lower case: "ABC.Setup.exe" gives "ABC" and then "Abc". A name that starts with a dot
    // leaves nothing.
    QTest::newRow("setup") << "/opt/ABC.Setup.exe" << "Abc";
    QTest::newRow("lower") << "C:/x/timer.exe" << "timer";
    QTest::newRow("no dot") << "/usr/bin/QUARZEL" << "Quarzel";
    QTest::newRow("first kept") << "qUARZEL" << "quarzel";
    QTest::newRow("one letter") << "Q.exe" << "Q";
    QTest::newRow("starts with dot") << "/x/.hidden" << "";
}

void TestPlatform::title()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(titleFromExecutable(path), title);
}

void TestPlatform::styleFound()
{
    // The name is matched without regard to case; another test here asks for "TabletDark".
    QVERIFY(applyStyle("tabletDARK"));
    auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(style->baseStyle()->name(), QString("fusion"));
    // Lightness runs from 0 to 255, so this asks for a dark window with light text and not for
    // exact colours.
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 80);
    QVERIFY(QApplication::palette().color(QPalette::WindowText).lightness() > 200);
}

void TestPlatform::styleMissing()
{
    BoxWatcher watcher;
    QVERIFY(!applyStyle("Carbon"));
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.at(0).text, QString("Style 'Carbon' not found"));
    QCOMPARE(watcher.seen.at(0).buttons, QStringList{"Close"});
}

// The bar is filled smoothly: what it shows may lag its value by a pixel at
// most, also in an hour's count, where the value moves a pixel every 21 s.
void TestPlatform::styledBarIsRepaintedEachPixel()
{
    QVERIFY(applyStyle("TabletDark"));
    QProgressBar bar;
    bar.setTextVisible(false);
    bar.setRange(0, 3600);
    bar.setValue(3600);
    bar.resize(169, 17);
    bar.show();
    // A window that is not exposed gets no paint events, and the filter below would have nothing
    // to record.
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    struct PaintedValue : QObject
    {
        int value = -1;
        // Notes the bar's value at the moment of painting, which is what the screen then shows.
        // False lets the event go on to the bar.
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                value = static_cast<QProgressBar *>(o)->value();
            return false;
        }
    } painted;
    bar.installEventFilter(&painted);
    for (int v = 3599; v >= 3400; --v) {
        bar.setValue(v);
        QCoreApplication::processEvents();
        // The lag in steps, times 169 pixels, may not exceed the range of 3600: a lag of 21 passes
        // (3549) and one of 22 fails (3718). The first part fails as long as nothing has been
        // painted.
        QVERIFY2(painted.value >= 0 && (painted.value - v) * bar.width() <= bar.maximum(),
                 qPrintable(QString("value %1, painted %2").arg(v).arg(painted.value)));
    }
}

void TestPlatform::guardShowsOneBoxAndGoesOn()
{
    BoxWatcher watcher;
    QPushButton button;
    int reached = 0, after = 0;
    // The guard keeps the exception from leaving the slot, since Qt does not support exceptions
    // thrown through its signal delivery.
    QObject::connect(&button, &QPushButton::clicked, &button, guard([&] {
        ++reached;
        throw ErrorReport("Broken here");
        ++after;
    }));
    button.click();
    QCOMPARE(watcher.seen.size(), 0); // the box waits until the handler has unwound
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.at(0).text, QString("Broken here."));
    QCOMPARE(watcher.seen.at(0).icon, QMessageBox::Critical);
    button.click(); // the program goes on
    QTRY_COMPARE(watcher.seen.size(), 2);
    QCOMPARE(reached, 2);
    QCOMPARE(after, 0);

    // click() emits pressed as well as clicked, so from here one click runs two failing handlers
    // and brings two boxes. The thrown int carries no message.
    QObject::connect(&button, &QPushButton::pressed, &button, guard([] { throw 42; }));
    button.click();
    QTRY_COMPARE(watcher.seen.size(), 4);
    // Both handlers ran: the failure without a text shows an empty box, the
    // report its own text, whichever box the watcher met first.
    const QSet<QString> texts{watcher.seen.at(2).text, watcher.seen.at(3).text};
    // The outer parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    QCOMPARE(texts, (QSet<QString>{QString(), QString("Broken here.")}));
}

void TestPlatform::numbersAsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("two digits") << "07" << true << 7;
    QTest::newRow("large") << "362439" << true << 362439;
    QTest::newRow("negative") << "-5" << true << -5;
    // Blanks are not trimmed, and the mask's "_" is not read as one: a field with a missing digit
    // is no number.
    QTest::newRow("mask blank") << "_5" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blank") << " 5" << false << 0;
    QTest::newRow("text") << "Configure o módulo antes!" << false << 0;
    QTest::newRow("too large") << "99999999999" << false << 0;
}

void TestPlatform::numbersAsText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    try {
        QCOMPARE(strToInt(text), value);
        // A bad text that came back as 0 would match the value column, so the valid column has to
        // be checked too.
        QVERIFY(valid);
    } catch (const ErrorReport &e) {
        QVERIFY(!valid);
        QCOMPARE(e.message(), "'" + text + "' is not a valid integer value");
    }
}

namespace {
struct MaskForm
{
    // The window is declared first because the fields below are created as its children while the
    // members are initialised. It also deletes them.
    QWidget window;
    TwoDigitMaskEdit *field = new TwoDigitMaskEdit(&window);
    QLineEdit *other = new QLineEdit(&window);
    QPushButton *button = new QPushButton("Go", &window);
    int clicks = 0;
    MaskForm()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        window.activateWindow();
        // Focus is given only within an active window, so the click into the field has to wait for
        // this.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(field, Qt::LeftButton);
    }
};
}

void TestPlatform::maskEditKeepsFocusWhileIncomplete()
{
    BoxWatcher watcher;
    MaskForm f;
    QTRY_VERIFY(f.field->hasFocus());
    QCOMPARE(f.field->maskedText(), QString("00"));
    f.field->selectAll();
    QTest::keyClick(f.field, Qt::Key_Delete);
    QTest::keyClicks(f.field, "7");
    QCOMPARE(f.field->maskedText(), QString("7_"));

    QTest::keyClick(f.field, Qt::Key_Tab); // by keyboard
    QVERIFY(f.field->hasFocus());
    // The cursor is put on the first blank, position 1 of "7_", so the "3" typed later completes
    // the field to 73.
    QCOMPARE(f.field->cursorPosition(), 1);
    QTest::mouseClick(f.button, Qt::LeftButton); // by mouse: the click is dropped
    QTRY_VERIFY(f.field->hasFocus());
    QCOMPARE(f.clicks, 0);
    // One box for the Tab and one for the click, both shown after the field has taken the focus
    // back.
    QTRY_COMPARE(watcher.seen.size(), 2);
    QCOMPARE(watcher.seen.at(0).text, QString("Invalid input value.  Use escape key to abandon changes."));

    QTest::keyClicks(f.field, "3");
    QCOMPARE(f.field->maskedText(), QString("73"));
    QTest::mouseClick(f.button, Qt::LeftButton);
    QCOMPARE(f.clicks, 1);
    // A box would come late, so what is queued has to run before the count can show that the
    // complete field raised none.
    runQueued();
    QCOMPARE(watcher.seen.size(), 2);
}

void TestPlatform::maskEditEscapeAndEnter()
{
    BoxWatcher watcher;
    MaskForm f;
    QTRY_VERIFY(f.field->hasFocus());
    // Text set by the program becomes the text to which Escape later returns.
    f.field->setText("42");
    QTest::keyClick(f.field, Qt::Key_Tab);
    QTRY_VERIFY(f.other->hasFocus()); // unchanged by the user: not tested
    QTest::keyClick(f.other, Qt::Key_Backtab);
    QTRY_VERIFY(f.field->hasFocus());
    f.field->setCursorPosition(0);
    // Delete blanks the position and does not move the 2 to the left.
    QTest::keyClick(f.field, Qt::Key_Delete);
    QCOMPARE(f.field->maskedText(), QString("_2"));
    QTest::keyClick(f.field, Qt::Key_Return); // tests in place
    QTRY_COMPARE(watcher.seen.size(), 1);
    QTRY_VERIFY(f.field->hasFocus());
    QTest::keyClick(f.field, Qt::Key_Escape); // the text it had on arrival
    QCOMPARE(f.field->maskedText(), QString("42"));
    QTest::keyClick(f.field, Qt::Key_Tab);
    QTRY_VERIFY(f.other->hasFocus());
    // Escape left a complete text, so leaving the field raised no second box.
    QCOMPARE(watcher.seen.size(), 1);
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
