/*
 * Carries the settings window's choices to and from the settings file as plain lines at agreed
 * positions. At start-up a one-shot timer fills the list in Settings, and LoadSettings turns its
 * lines into control states before ApplyStartupOptions acts on them. Saving goes through a
 * different list, Form3->Memo2, whose other lines are written back as they stand. Reader and
 * writer must keep the same order: three check boxes, two radio groups, then the sound.
 */
#include "SettingsFile.h"
#include "Controls.h"
#include "DisplayOptions.h"
#include "Guard.h"
#include "Unit2.h"
#include "Unit3.h"
#include <QFileInfo>
#include <QTimer>

bool settingsFileExists()
{
    const QFileInfo info(SettingsFilePath);
    return info.exists() && !info.isDir();
}

StartupSettings *Settings = nullptr;

StartupSettings::StartupSettings(QObject *parent) : QObject(parent)
{
    Timer3 = new QTimer(this);
    Timer3->setInterval(500);
    connect(Timer3, &QTimer::timeout, this, guard([this] { Timer3Timer(); }));
    Timer3->start();
}

void StartupSettings::Timer3Timer()
{
    // A QTimer repeats by default, so it is stopped before anything can throw; otherwise a failed
    // load would be tried again 500 ms later.
    Timer3->stop();
    if (!QFileInfo(SettingsFilePath).isFile())
        return;
    Memo1.loadFromFile(SettingsFilePath);
    LoadSettings();
}

// Any other word, an empty line included, leaves the box as it was.
static void readCheck(const QString &word, QCheckBox *box)
{
    if (word == u"true")
        box->setChecked(true);
    else if (word == u"false")
        box->setChecked(false);
}

static void readChoice(const QString &word, QRadioButton *one, QRadioButton *two, QRadioButton *three)
{
    // Checking one button of the group clears the other two.
    if (word == u"1")
        one->setChecked(true);
    else if (word == u"2")
        two->setChecked(true);
    else if (word == u"3")
        three->setChecked(true);
}

void LoadSettings()
{
    const LineList &lines = Settings->Memo1;
    int i = FirstSettingsLine;
    readCheck(lines.line(i++), Form3->CheckBox1);
    readCheck(lines.line(i++), Form3->CheckBox2);
    readCheck(lines.line(i++), Form3->CheckBox3);
    readChoice(lines.line(i++), Form3->RadioButton1, Form3->RadioButton2, Form3->RadioButton3);
    readChoice(lines.line(i++), Form3->RadioButton4, Form3->RadioButton5, Form3->RadioButton6);
    if (lines.line(i) == u"true") {
        Form3->CheckBox4->setChecked(true);
        ++i;
    }
    const QString sound = lines.line(i);
    if (!sound.isEmpty()) {
        Form2->setSoundFile(sound);
        Form3->Edit1->setText(Form2->Label5->text());
    }
    ApplyStartupOptions();
}

void SaveSettings(int firstLine)
{
    LineList &list = Form3->Memo2;
    int i = firstLine;
    // Unlike a plain line write, a line the list lacks is added (with empty
    // lines before it), so that every value lands where the reader looks.
    auto write = [&list, &i](const QString &text) { list.setLineAdding(i++, text); };
    auto word = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };

    write(word(Form3->CheckBox1->isChecked()));
    write(word(Form3->CheckBox2->isChecked()));
    write(word(Form3->CheckBox3->isChecked()));
    auto writeChoice = [&write](std::initializer_list<QRadioButton *> group) {
        // Counts from 1 to match readChoice: with the second of three buttons checked, "2" is
        // written.
        int number = 1;
        for (QRadioButton *button : group) {
            if (button->isChecked())
                write(QString::number(number));
            ++number;
        }
    };
    writeChoice({Form3->RadioButton1, Form3->RadioButton2, Form3->RadioButton3});
    writeChoice({Form3->RadioButton4, Form3->RadioButton5, Form3->RadioButton6});
    if (!Form3->Edit1->text().isEmpty())
        list.setLineAdding(i, Form3->Edit1->text());
    list.saveToFile(SettingsFilePath);
}
