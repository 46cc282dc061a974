// The settings window and Save, the display options and the settings file.
#include "Program.h"
#include "TaskbarMode.h"
#include "BoxWatcher.h"
#include "DisplayOptions.h"
#include "ErrorReport.h"
#include "Guard.h"
#include "SettingsFile.h"
#include "Unit2.h"
#include "Unit3.h"
#include "WindowFrame.h"
#include "TestProgram.h"
#include <QDir>
#include <QFileDialog>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <memory>

// Drives the main window and the settings window through their real widgets and checks what Save
// changes in both, how the settings text is read, and how the settings file is rewritten byte for
// byte. A test gets a fresh TestProgram from init() and loses it in cleanup(), and the global
// windows it reads belong to that run. A function ending in _data fills the table for the test of
// the same name, which then runs once per row. Tests that need a file at start-up stop the
// program, write the file into its workspace and start again with Load::Run, because the file must
// be there before the load.
class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void saveComputes_data();
    void saveComputes();
    void saveFailures_data();
    void saveFailures();
    void secondSaveAfterFailedLanguageCompletes();
    void checkSoundExtension_data();
    void checkSoundExtension();
    void incompleteTimeFieldBlocksSave();
    void openDialog();

    void rows_data();
    void rows();
    void rowsComeBackExactly();
    void borderKeepsOuterGeometry();
    void taskbarMode();

    void reader_data();
    void reader();
    void startup_data();
    void startup();
    void unreadableFileAtStartup();
    void saveStoresEveryValue_data();
    void saveStoresEveryValue();
    void saveUntickedLeavesFile();

private:
    // As the user does it: the window is shown (FormShow), then "Salvar".
    void save()
    {
        // Values put into the widgets before this call must survive the showing, as rows() relies
        // on it. When the window is already visible, show() does nothing, so FormShow does not run
        // a second time.
        Form3->show();
        runGuarded([] { Form3->Button1Click(); });
    }
    void setTime(const char *h, const char *m, const char *s);
    void showSettings();
    // Owns the running program and its workspace. It is empty between tests, so windows from one
    // test must not be kept for the next.
    std::unique_ptr<TestProgram> m_program;
};

void TestSettings::init()
{
    m_program = std::make_unique<TestProgram>();
    m_program->start();
    Form2->show();
}

// Qt Test calls this after a failed test too, so a failure cannot leave windows or files behind
// for the next row.
void TestSettings::cleanup()
{
    m_program.reset();
}

// Sets the texts directly, without focus or typing, so the check a field makes when the user
// leaves it does not come into play.
void TestSettings::setTime(const char *h, const char *m, const char *s)
{
    Form3->MaskEdit1->setText(h);
    Form3->MaskEdit2->setText(m);
    Form3->MaskEdit3->setText(s);
}

void TestSettings::showSettings()
{
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(Form3));
}

void TestSettings::saveComputes_data()
{
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("m");
    QTest::addColumn<QString>("s");
    QTest::addColumn<int>("total");
    QTest::newRow("zero") << "00" << "00" << "00" << 0;
    // 99 * 3600 + 99 * 60 + 99 = 356400 + 5940 + 99 = 362439. The three fields accept any two
    // digits, not just clock times.
    QTest::newRow("largest") << "99" << "99" << "99" << 362439;
    // Minutes above 59 are carried, not refused: 1 * 3600 + 90 * 60 = 3600 + 5400 = 9000.
    QTest::newRow("minutes above 59") << "01" << "90" << "00" << 9000;
    QTest::newRow("seconds") << "00" << "00" << "07" << 7;
}

// Follows one total from the time fields to the places that show it: the stored number, the two
// edits of the main window and the range of the progress bar.
void TestSettings::saveComputes()
{
    QFETCH(QString, h);
    QFETCH(QString, m);
    QFETCH(QString, s);
    QFETCH(int, total);
    showSettings();
    setTime(qPrintable(h), qPrintable(m), qPrintable(s));
    QTest::mouseClick(Form3->Button1, Qt::LeftButton);
    QCOMPARE(Form3->totalSeconds, total);
    QCOMPARE(Form2->Edit2->text(), QString::number(total));
    QCOMPARE(Form2->Edit1->text(), QString::number(total));
    QCOMPARE(Form2->ProgressBar1->maximum(), total);
    QVERIFY(Form3->isHidden());
    QVERIFY(!Form2->Timer1->isActive()); // Save starts nothing
}

// The two flags after the message tell how far Save came before the error. A bad field or sound
// stops it before anything on the main window changes; a bad language or settings file stops it
// after the sound and the display options were applied.
void TestSettings::saveFailures_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("soundSet");
    QTest::addColumn<bool>("displayApplied");
    QTest::addColumn<bool>("fileWritten");
    // The message quotes the field with its mask, so the empty second place of "5" shows as an
    // underscore.
    QTest::newRow("1 time field") << "field" << "'5_' is not a valid integer value." << false << false << false;
    QTest::newRow("3 sound path") << "sound" << "A música não está de acordo com os formatos suporados!" << false << false << false;
    // %1 the workspace, %2 what the system says of the file.
    QTest::newRow("5 language file") << "language" << "Cannot open file \"%1\\idiomas\\en.idioma\". %2" << true << true << false;
    QTest::newRow("6 settings file") << "config" << "Cannot create file \"%1\\config\\interface.conf\". %2" << true << true << false;
}

// Breaks one thing per row and keeps the other inputs valid, so the single box must come from the
// step under test. After an error the settings window stays open.
void TestSettings::saveFailures()
{
    QFETCH(QString, cause);
    QFETCH(QString, message);
    QFETCH(bool, soundSet);
    QFETCH(bool, displayApplied);
    BoxWatcher watcher;
    const QString root = QDir::toNativeSeparators(QDir(m_program->workspace.path("")).absolutePath());
    showSettings();
    setTime("00", "01", "00");
    Form3->Edit1->setText(cause == "sound" ? "/music/alarm.MP3" : "/music/alarm.mp3");
    // Unticked so that a hidden progress bar later proves that the display options were applied.
    Form3->CheckBox1->setChecked(false);
    // Save writes the settings file when this box is ticked. Without it the "config" row would
    // meet no error.
    Form3->CheckBox4->setChecked(true);
    if (cause == "field")
        Form3->MaskEdit3->setText("5");
    if (cause == "language") {
        // The language file is opened when the choice changes, so removing it is not enough:
        // another language has to be picked as well.
        QFile::remove(m_program->workspace.path("idiomas/en.idioma"));
        Form3->RadioButton5->setChecked(true);
    }
    // Opening a file for writing does not create its folder, so removing the folder makes the
    // creation fail.
    if (cause == "config")
        QDir(m_program->workspace.path("config")).removeRecursively();

    QString systemWords;
    // The system's wording differs between platforms, so the test asks for it with the same path
    // and open mode that Save uses. This has to happen after the file or folder is removed.
    if (cause == "language")
        systemWords = systemSays(m_program->workspace.path("idiomas/en.idioma"), QIODevice::ReadOnly);
    if (cause == "config")
        systemWords = systemSays(m_program->workspace.path("config/interface.conf"), QIODevice::WriteOnly);
    // Ends with one full stop, whether or not the system's words have one.
    if (systemWords.endsWith(u'.'))
        systemWords.chop(1);
    QTest::mouseClick(Form3->Button1, Qt::LeftButton);
    QTRY_COMPARE(watcher.seen.size(), 1);
    // The order of the replacements matters. The workspace goes in first, then backslashes become
    // the platform's separator, so "\config\interface.conf" reads "/config/interface.conf" on
    // Unix. The system's words go in last and are left untouched by that change.
    QCOMPARE(watcher.seen.at(0).text, QString(message).replace("%1", root).replace("\\", QDir::separator()).replace("%2", systemWords + '.'));
    QVERIFY(Form3->isVisible());
    // Compares a comparison with the flag, so the one line checks both that the sound was set and,
    // in the other rows, that it was not.
    QCOMPARE(Form2->Label5->text() == "/music/alarm.mp3", soundSet);
    QCOMPARE(Form2->ProgressBar1->isHidden(), displayApplied);
    QCOMPARE(Form2->Edit1->text(), UnconfiguredText); // the new length never arrived
    QVERIFY(!QFile::exists(m_program->workspace.configFile()));
}

// The first Save stores the new language code before it fails on the missing file. The second Save
// therefore sees no change of language, does not open the file again and runs to its end, with the
// old texts still in place.
void TestSettings::secondSaveAfterFailedLanguageCompletes()
{
    BoxWatcher watcher;
    QFile::remove(m_program->workspace.path("idiomas/en.idioma"));
    showSettings();
    Form3->RadioButton5->setChecked(true);
    save();
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(Form3->languageCode, 3.0f); // already names the new language
    save();
    // Lets queued work run before the count, so that a second box arriving late would still be
    // noticed.
    runQueued();
    QCOMPARE(watcher.seen.size(), 1);
    QVERIFY(Form3->isHidden());
    QCOMPARE(Form2->Edit1->text(), QString("0"));
    QCOMPARE(Form2->Button2->text(), QString("Iniciar")); // still the Portuguese texts
}

// The rows pin down an exact comparison of the last four characters. "x.mp3 " ends in "mp3 " and
// is refused, ".mp3" alone is enough, and texts shorter than four characters must be refused
// without trouble. Whether the file exists plays no part.
void TestSettings::checkSoundExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");
    QTest::newRow(".mp3 alone") << ".mp3" << true;
    QTest::newRow(".wma alone") << ".wma" << true;
    QTest::newRow("path") << "C:\\m\\x.wma" << true;
    QTest::newRow("missing file is fine") << "/nowhere/x.mp3" << true;
    QTest::newRow("capitals") << "x.MP3" << false;
    QTest::newRow("trailing blank") << "x.mp3 " << false;
    QTest::newRow(".wm") << ".wm" << false;
    QTest::newRow("three characters") << "mp3" << false;
    QTest::newRow("other kind") << "x.ogg" << false;
}

void TestSettings::checkSoundExtension()
{
    QFETCH(QString, path);
    QFETCH(bool, accepted);
    try {
        CheckSoundExtension(path);
        // A plain return means the path was accepted; a refusal arrives as an ErrorReport. Each
        // way out checks the flag, so a wrong answer in either direction fails the row.
        QVERIFY(accepted);
    } catch (const ErrorReport &e) {
        QVERIFY(!accepted);
        QCOMPARE(e.message(), QString("A música não está de acordo com os formatos suporados!"));
    }
}

// Here the field itself objects when focus leaves it, before Save runs. That differs from the
// "field" row of saveFailures(), where the text is set without focus and Save reports the bad
// number.
void TestSettings::incompleteTimeFieldBlocksSave()
{
    BoxWatcher watcher;
    showSettings();
    // A widget gets keyboard focus only in an active window, and without focus there would be no
    // leaving of the field to check.
    Form3->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form3));
    QTest::mouseClick(Form3->MaskEdit2, Qt::LeftButton);
    QTRY_VERIFY(Form3->MaskEdit2->hasFocus());
    Form3->MaskEdit2->selectAll();
    QTest::keyClick(Form3->MaskEdit2, Qt::Key_Backspace);
    QTest::keyClicks(Form3->MaskEdit2, "4");
    QCOMPARE(Form3->MaskEdit2->maskedText(), QString("4_"));
    // The press moves focus away from the field. The field's check then shows its box and the
    // click is lost, so the main window still has no time.
    QTest::mouseClick(Form3->Button1, Qt::LeftButton); // "Salvar" does not click
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.at(0).text, TwoDigitMaskEdit::invalidInputMessage() + ".");
    QVERIFY(Form3->isVisible());
    QCOMPARE(Form2->Edit1->text(), UnconfiguredText);
    // Focus comes back to the faulty field, possibly after further events, hence the waiting
    // check. Escape then restores the text from before the edit, and Save works again.
    QTRY_VERIFY(Form3->MaskEdit2->hasFocus());
    QTest::keyClick(Form3->MaskEdit2, Qt::Key_Escape);
    QCOMPARE(Form3->MaskEdit2->maskedText(), QString("00"));
    QTest::mouseClick(Form3->Button1, Qt::LeftButton);
    QVERIFY(Form3->isHidden());
    QCOMPARE(Form2->Edit1->text(), QString("0"));
}

void TestSettings::openDialog()
{
    QVERIFY(!Form3->findChild<QFileDialog *>()); // not made before it is needed
    QFileDialog *d = Form3->OpenDialog1();
    QCOMPARE(d->windowTitle(), QString("Quarzel - Lumarek"));
    QCOMPARE(d->nameFilters(), (QStringList{"MP3 (*.mp3)", "WMA (*.wma)",
                                            "Arquivos de música suportados (*.mp3 *.wma)"}));
    QCOMPARE(d->selectedNameFilter(), QString("MP3 (*.mp3)"));
    QCOMPARE(d->defaultSuffix(), QString("mp3"));
    QCOMPARE(d->fileMode(), QFileDialog::AnyFile);
    // Where music is kept, not the program's folder.
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    // The expected folder depends on the machine: the music folder if it exists, otherwise the
    // home folder.
    QCOMPARE(d->directory().absolutePath(), QFileInfo(music).isDir() ? music : QDir::homePath());
    Form3->Edit1->setText("kept");
    QString initialName;
    // Cancel: nothing changes.
    QTimer::singleShot(100, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (dialog) {
            // "fileNameEdit" is the object name Qt gives the name field of its own file dialog. A
            // native system dialog has no such child.
            initialName = dialog->findChild<QLineEdit *>("fileNameEdit")->text();
            dialog->reject();
        }
    });
    Form3->SpeedButton1Click();
    QCOMPARE(initialName, QString("despertador"));
    QCOMPARE(Form3->Edit1->text(), QString("kept"));
    // A file that need not exist, with the default suffix added.
    const QString chosen = m_program->workspace.path("config/wake");
    QTimer::singleShot(100, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            dialog->findChild<QLineEdit *>("fileNameEdit")->setText(chosen);
            // QFileDialog::accept() is protected, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    Form3->SpeedButton1Click();
    // The typed name "wake" has no ending, so the default suffix makes it "wake.mp3", and the path
    // is stored with native separators.
    QCOMPARE(Form3->Edit1->text(), QDir::toNativeSeparators(chosen + ".mp3"));
    QTimer::singleShot(100, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            initialName = dialog->findChild<QLineEdit *>("fileNameEdit")->text();
            dialog->reject();
        }
    });
    Form3->SpeedButton1Click();
    QCOMPARE(initialName, QString("wake.mp3")); // remembers the last choice
}

// Hiding the progress row takes 30 off the window height and the buttons' place: 188 - 30 = 158
// and 139 - 30 = 109. Hiding the chosen time moves everything below it up by 34, such as 51 to 17
// and 139 to 105. Hiding both gives 188 - 64 = 124 and 139 - 64 = 75.
void TestSettings::rows_data()
{
    QTest::addColumn<bool>("progress");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QList<int>>("tops"); // Label2, Edit1, Label1, ProgressBar1, buttons
    QTest::addColumn<int>("height");
    QTest::newRow("both") << true << true << QList<int>{51, 70, 97, 116, 139} << 188;
    QTest::newRow("chosen time only") << false << true << QList<int>{51, 70, 97, 116, 109} << 158;
    QTest::newRow("progress bar only") << true << false << QList<int>{17, 36, 63, 82, 105} << 154;
    QTest::newRow("neither") << false << false << QList<int>{17, 36, 63, 82, 75} << 124;
}

void TestSettings::rows()
{
    QFETCH(bool, progress);
    QFETCH(bool, chosen);
    QFETCH(QList<int>, tops);
    QFETCH(int, height);
    // Set before save() shows the window, so showing it must leave these boxes as they are.
    Form3->CheckBox1->setChecked(progress);
    Form3->CheckBox2->setChecked(chosen);
    // The places must follow from the wanted state and not from the last shift. If a second Save
    // moved the rows again, a height of 154 would drop to 120.
    for (int pass = 0; pass < 2; ++pass) { // applying again changes nothing
        save();
        QCOMPARE(Form2->Label2->y(), tops[0]);
        QCOMPARE(Form2->Edit1->y(), tops[1]);
        QCOMPARE(Form2->Label1->y(), tops[2]);
        QCOMPARE(Form2->ProgressBar1->y(), tops[3]);
        for (QWidget *b : {Form2->Button1, Form2->Button2, Form2->Button3})
            QCOMPARE(b->y(), tops[4]);
        QCOMPARE(Form2->height(), height);
        QCOMPARE(Form2->ProgressBar1->isHidden(), !progress);
        QCOMPARE(Form2->Label1->isHidden(), !progress);
        QCOMPARE(Form2->Edit2->isHidden(), !chosen);
        QCOMPARE(Form2->Label3->isHidden(), !chosen);
        QCOMPARE(Form2->Label5->y(), 170); // the sound labels never move
    }
}

// Hides both rows at once and brings them back one at a time, so an offset that depends on the
// order of the steps would show up as a difference.
void TestSettings::rowsComeBackExactly()
{
    QList<QRect> before;
    // findChildren() returns the same children in the same order both times, so the two lists can
    // be compared place by place.
    for (QWidget *w : Form2->findChildren<QWidget *>())
        before << w->geometry();
    const QSize size = Form2->size();
    Form3->CheckBox1->setChecked(false);
    Form3->CheckBox2->setChecked(false);
    save();
    Form3->CheckBox2->setChecked(true);
    save();
    Form3->CheckBox1->setChecked(true);
    save();
    QList<QRect> after;
    for (QWidget *w : Form2->findChildren<QWidget *>())
        after << w->geometry();
    QCOMPARE(after, before);
    QCOMPARE(Form2->size(), size);
}

// The window with its frame; a borderless window has none, whatever frame
// the platform still reports from before.
static QRect outerOf(const QWidget *w)
{
    return w->windowFlags().testFlag(Qt::FramelessWindowHint) ? w->geometry() : w->frameGeometry();
}

void TestSettings::borderKeepsOuterGeometry()
{
    // The frame's size is known only once the platform has shown the window, so the reference
    // rectangle must not be taken earlier.
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    const QRect outer = outerOf(Form2);
    QCOMPARE(borderStyle(Form2), Frame::ToolWindow);
    Form3->RadioButton2->setChecked(true);
    save();
    QCOMPARE(borderStyle(Form2), Frame::None);
    QVERIFY(Form2->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(outerOf(Form2), outer);
    // Qt hides a window when its flags change, so changing the border has to show it again.
    QVERIFY(Form2->isVisible());
    Form3->RadioButton3->setChecked(true);
    save();
    QCOMPARE(borderStyle(Form2), Frame::Single);
    QVERIFY(Form2->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(Form2->frameGeometry(), outer);
    // Equal minimum and maximum sizes keep the size fixed even under a border that could otherwise
    // be dragged.
    QCOMPARE(Form2->minimumSize(), Form2->maximumSize()); // never resizable
    Form3->RadioButton1->setChecked(true);
    save();
    QCOMPARE(borderStyle(Form2), Frame::ToolWindow);
    QCOMPARE(Form2->frameGeometry(), outer);
}

// The taskbar mode comes from the loaded settings alone. While it is off the button carries the
// application title; while it is on it follows the main window's title, later changes included.
void TestSettings::taskbarMode()
{
    QVERIFY(!TaskbarMode::isOn());
    QCOMPARE(TaskbarMode::buttonText(), applicationTitle());
    Settings->Memo1.setText("\n\n\n\n\ntrue\ntrue\nfalse");
    LoadSettings();
    QVERIFY(TaskbarMode::isOn());
    QCOMPARE(TaskbarMode::buttonText(), Form2->windowTitle());
    Form2->setWindowTitle("Renamed");
    QCOMPARE(TaskbarMode::buttonText(), QString("Renamed"));
    // Ticking the box would mean "off" if Save applied it, so the mode staying on shows that Save
    // leaves it alone.
    Form3->CheckBox3->setChecked(true);
    save(); // Save never changes the taskbar mode
    QVERIFY(TaskbarMode::isOn());
}

// Lines 5 and on of a settings file, and what the settings window shows after.
void TestSettings::reader_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected"); // CheckBox1..4, border, language, sound caption
    QTest::newRow("designed values") << QStringList{"true", "true", "true", "1", "1"} << "1110 1 1 Padrão";
    QTest::newRow("all changed") << QStringList{"false", "false", "false", "3", "2", "/a b/c.mp3"} << "0000 3 2 /a b/c.mp3";
    // Words are compared exactly: a wrong reading would untick the boxes
    // that are ticked by design, or pick English.
    QTest::newRow("capital FALSE") << QStringList{"FALSE", "false"} << "1010 1 1 Padrão";
    QTest::newRow("blank before") << QStringList{" false", "true", "false"} << "1100 1 1 Padrão";
    // "4" is outside 1 to 3 and "02" is not the exact text "2", so both choices stay at the first
    // button.
    QTest::newRow("4 and 02") << QStringList{"true", "true", "true", "4", "02"} << "1110 1 1 Padrão";
    QTest::newRow("empty lines") << QStringList{"", "", "", "", "", ""} << "1110 1 1 Padrão";
    QTest::newRow("keep line then empty") << QStringList{"true", "true", "true", "2", "1", "true", ""} << "1111 2 1 Padrão";
    QTest::newRow("keep line then sound") << QStringList{"true", "true", "true", "2", "1", "true", "s.wma"} << "1111 2 1 s.wma";
    QTest::newRow("false on line 10") << QStringList{"true", "true", "true", "1", "1", "false"} << "1110 1 1 false";
    QTest::newRow("TRUE on line 10") << QStringList{"true", "true", "true", "1", "1", "TRUE"} << "1110 1 1 TRUE";
    QTest::newRow("line 10 empty, 11 ignored") << QStringList{"true", "true", "true", "1", "1", "", "x.mp3"} << "1110 1 1 Padrão";
    QTest::newRow("six lines") << QStringList{"false", "false"} << "0010 1 1 Padrão";
}

void TestSettings::reader()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    Settings->Memo1.setText(QStringList{"0", "1", "2", "3", "4"}.join('\n') + '\n' + lines.join('\n'));
    LoadSettings();
    auto on = [](QAbstractButton *b) { return b->isChecked() ? '1' : '0'; };
    // Gives the place of the checked button, counted from 1 as in the file, or "none" so that an
    // unset group is visible in the failure text.
    auto which = [](std::initializer_list<QAbstractButton *> group) {
        int n = 1;
        for (auto *b : group) {
            if (b->isChecked())
                return QString::number(n);
            ++n;
        }
        return QString("none");
    };
    // The caption goes in last, because arg() also replaces markers brought in by earlier
    // arguments.
    const QString seen = QString("%1%2%3%4 %5 %6 %7")
                             .arg(on(Form3->CheckBox1)).arg(on(Form3->CheckBox2))
                             .arg(on(Form3->CheckBox3)).arg(on(Form3->CheckBox4))
                             .arg(which({Form3->RadioButton1, Form3->RadioButton2, Form3->RadioButton3}))
                             .arg(which({Form3->RadioButton4, Form3->RadioButton5, Form3->RadioButton6}))
                             .arg(Form2->Label5->text());
    QCOMPARE(seen, expected);
    // "Padrão" is the caption for no sound of one's own; the settings window then shows an empty
    // path, not that word.
    if (Form2->Label5->text() != "Padrão")
        QCOMPARE(Form3->Edit1->text(), Form2->Label5->text());
    else
        QCOMPARE(Form3->Edit1->text(), QString());
}

void TestSettings::startup_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("progressShown");
    QTest::addColumn<bool>("chosenShown");
    QTest::newRow("no file") << QByteArray("<none>") << true << true;
    QTest::newRow("empty file") << QByteArray("") << true << true;
    QTest::newRow("six lines") << QByteArray("0\n1\n2\n3\n4\nfalse") << false << true;
    QTest::newRow("a folder") << QByteArray("<folder>") << true << true;
    QTest::newRow("both rows hidden") << QByteArray("0\n1\n2\n3\n4\nfalse\nfalse\n") << false << false;
}

void TestSettings::startup()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, progressShown);
    QFETCH(bool, chosenShown);
    BoxWatcher watcher;
    // The program from init() has already started, so it is stopped to put the file in place
    // before the load. The workspace stays usable in between.
    m_program->stop();
    // Makes a folder at the very path of the settings file. Start-up must treat that like no file
    // and show no box.
    if (file == "<folder>")
        QDir().mkpath(m_program->workspace.configFile());
    else if (file != "<none>")
        m_program->workspace.write("config/interface.conf", file);
    m_program->start(TestProgram::Load::Run);
    Form2->show();
    // The timer stops once the start-up load is done. Checking the windows earlier would only see
    // the designed values.
    QTRY_VERIFY(!Settings->Timer3->isActive());
    QCOMPARE(Form2->ProgressBar1->isHidden(), !progressShown);
    QCOMPARE(Form2->Edit2->isHidden(), !chosenShown);
    // The offsets of rows_data() again: with both rows hidden, 188 - 30 - 34 = 124.
    QCOMPARE(Form2->height(), 188 - (progressShown ? 0 : 30) - (chosenShown ? 0 : 34));
    QCOMPARE(Form2->Label5->text(), QString("Padrão"));
    QCOMPARE(Form3->RadioButton1->isChecked(), true);
    QCOMPARE(Form3->CheckBox4->isChecked(), false);
    QCOMPARE(watcher.seen.size(), 0);
}

void TestSettings::unreadableFileAtStartup()
{
    BoxWatcher watcher;
    m_program->stop();
    m_program->workspace.write("config/interface.conf", "0\n1\n2\n3\n4\nfalse\n");
    QFile::setPermissions(m_program->workspace.configFile(), QFileDevice::WriteOwner);
    // Root can read a file whatever its permissions, so the error would not occur. The object
    // lives to the end of the test, which covers the start-up load.
    Unprivileged nobody;
    if (!nobody.ok())
        QSKIP("cannot drop root privileges here");
    QFile::setPermissions(m_program->workspace.configFile(), QFileDevice::WriteOther);
    m_program->start(TestProgram::Load::Run);
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.at(0).text, "Cannot open file \"" + QDir::toNativeSeparators(m_program->workspace.configFile())
                                          + "\". Permission denied.");
    QVERIFY(!Settings->Timer3->isActive());
    QVERIFY(!Form2->ProgressBar1->isHidden()); // LoadSettings did not run
    QCOMPARE(watcher.seen.size(), 1); // and the start-up load, stopped, is never retried
}

void TestSettings::saveStoresEveryValue_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("progressRow");
    QTest::addColumn<bool>("chosenRow");
    QTest::addColumn<int>("border"); // 1 to 3: the three radio buttons
    QTest::addColumn<QString>("sound");
    QTest::addColumn<QByteArray>("after");
    // The file keeps its encoding, its mark and every line that is not a value.
    const QByteArray head = "Zero\r\nUm é\r\ntwo\r\nthree\r\nfour\r\n";
    const QByteArray noBar = "false\r\ntrue\r\ntrue\r\n3\r\n1\r\n";
    QTest::newRow("utf8 mark") << ("\xEF\xBB\xBF" + head + "true\r\ntrue\r\ntrue\r\n1\r\n1\r\nold.mp3\r\nmore\r\n")
                               << false << true << 3 << "new.mp3"
                               << ("\xEF\xBB\xBF" + head + noBar + "new.mp3\r\nmore\r\n");
    QTest::newRow("no mark") << (head + "x\r\nx\r\nx\r\nx\r\nx\r\n\r\n") << false << true << 3 << "new.mp3"
                             << (head + noBar + "new.mp3\r\n");
    QTest::newRow("lf ends") << (QByteArray(head).replace("\r\n", "\n") + "1\n2\n3\n4\n5\n6\n7\n")
                             << false << true << 3 << "new.mp3" << (head + noBar + "new.mp3\r\n7\r\n");
    // Copies the string's 16-bit units as they lie in memory behind a little-endian mark, so the
    // bytes agree with the mark on a little-endian machine. The size counts units, hence the
    // factor of 2.
    auto utf16 = [](const QByteArray &utf8) {
        const QString s = QString::fromUtf8(utf8);
        QByteArray b("\xFF\xFE");
        b.append(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
        return b;
    };
    QTest::newRow("utf16") << utf16(head + "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n") << false << true << 3 << "new.mp3"
                           << utf16(head + noBar + "new.mp3\r\n");
    // Missing lines are added.
    const QByteArray noChosen = "true\r\nfalse\r\ntrue\r\n2\r\n1\r\nwake.wma";
    QTest::newRow("absent") << QByteArray("<none>") << true << false << 2 << "wake.wma"
                            << ("\r\n\r\n\r\n\r\n\r\n" + noChosen);
    QTest::newRow("short") << QByteArray("a\r\nb\r\nc") << true << false << 2 << "wake.wma"
                           << ("a\r\nb\r\nc\r\n\r\n\r\n" + noChosen);
    QTest::newRow("ten lines with a final break")
        << QByteArray("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n") << true << false << 2
        << "wake.wma" << ("0\r\n1\r\n2\r\n3\r\n4\r\n" + noChosen);
}

// The settings window's border choices, of the window set there is now.
static QList<QRadioButton *> borderButtons()
{
    return {Form3->RadioButton1, Form3->RadioButton2, Form3->RadioButton3};
}

void TestSettings::saveStoresEveryValue()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, progressRow);
    QFETCH(bool, chosenRow);
    QFETCH(int, border);
    QFETCH(QString, sound);
    QFETCH(QByteArray, after);
    if (before != "<none>")
        m_program->workspace.write("config/interface.conf", before);
    showSettings(); // reads the file into the save list
    Form3->CheckBox1->setChecked(progressRow);
    Form3->CheckBox2->setChecked(chosenRow);
    borderButtons()[border - 1]->setChecked(true);
    Form3->CheckBox4->setChecked(true);
    Form3->Edit1->setText(sound);
    // The window is already open, so save() does not read the file again and the choices made
    // above stay in force.
    save();
    QVERIFY(Form3->isHidden());
    // Compares raw bytes, so a changed encoding, mark or line ending fails as surely as a wrong
    // value.
    QCOMPARE(m_program->workspace.read("config/interface.conf"), after);

    // And the next start reads them back.
    m_program->stop();
    m_program->start(TestProgram::Load::Run);
    QTRY_VERIFY(!Settings->Timer3->isActive());
    QCOMPARE(Form2->ProgressBar1->isHidden(), !progressRow);
    QCOMPARE(Form2->Edit2->isHidden(), !chosenRow);
    // Asks for the buttons again, because the restart replaced the windows.
    QVERIFY(borderButtons()[border - 1]->isChecked());
    QCOMPARE(Form2->Label5->text(), sound);
}

void TestSettings::saveUntickedLeavesFile()
{
    const QByteArray before = "a\nb\nc\nd\ne\ntrue\ntrue\ntrue\n1\n1\n";
    m_program->workspace.write("config/interface.conf", before);
    showSettings();
    Form3->CheckBox1->setChecked(false);
    save();
    QVERIFY(Form3->isHidden());
    QCOMPARE(m_program->workspace.read("config/interface.conf"), before);
}

// Makes the QApplication that the widgets need. The include below it is required because a
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
