#include "Unit3.h"
#include "Front.h"
#include "Controls.h"
#include "DisplayOptions.h"
#include "ErrorReport.h"
#include "Guard.h"
#include "Languages.h"
#include "Numbers.h"
#include "SettingsFile.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit4.h"
#include "Unit6.h"
#include "WindowFrame.h"
#include <QFileDialog>
#include <QStandardPaths>
#include <QShowEvent>

TForm3 *Form3 = nullptr;

void CheckSoundExtension(const QString &path)
{
    const QString ending = path.right(4);
    if (ending != u".mp3" && ending != u".wma")
        throw ErrorReport(QStringLiteral("A música não está de acordo com os formatos suporados!"));
}

// Where the file chooser opens until a file has been chosen: where users keep music.
static QString musicFolder()
{
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    return QFileInfo(music).isDir() ? music : QDir::homePath();
}

TForm3::TForm3(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setFrame(this, Frame::Single);
    autoSizeLabels(this);
    Edit1Hint = QStringLiteral("Ex.:\"C:\\usuarios\\usuario\\arquivo.mp3\"");
    Button4Hint = QStringLiteral("Traduza para seu próprio idioma");


    connect(Button1, &QPushButton::clicked, this, guard([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guard([this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, guard([this] { Button3Click(); }));
    connect(Button4, &QPushButton::clicked, this, guard([this] { Button4Click(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, guard([this] { SpeedButton1Click(); }));
    // The "*" button never takes the focus: from the keyboard, the field's keys open the chooser.
    connect(Edit1, &FileField::chooserRequested, this, guard([this] { SpeedButton1Click(); }));
}

void TForm3::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        describeForScreenReaders();
        runGuarded([this] { FormShow(); });
    }
}

void TForm3::FormShow()
{
    languageCodeStep();
    if (settingsFileExists())
        Memo2.loadFromFile(SettingsFilePath);
}

void TForm3::Button1Click()
{
    hours = strToInt(MaskEdit1->maskedText());
    minutes = strToInt(MaskEdit2->maskedText());
    seconds = strToInt(MaskEdit3->maskedText());
    totalSeconds = hours * 3600 + minutes * 60 + seconds;

    if (!Edit1->text().isEmpty()) {
        CheckSoundExtension(Edit1->text());
        Form2->setSoundFile(Edit1->text());
    }

    applyProgressBarRow();
    applyChosenTimeRow();
    applyBorderStyle();

    languageSwitch();

    if (CheckBox4->isChecked())
        SaveSettings(FirstSettingsLine);

    Form2->setLength(totalSeconds);

    hide();
}

void TForm3::Button2Click()
{
    showInFront(Form1);
}

void TForm3::Button3Click()
{
    showInFront(Form4);
}

void TForm3::Button4Click()
{
    Form6->openEditFile();
    showInFront(Form6);
}

QFileDialog *TForm3::OpenDialog1()
{
    if (m_openDialog)
        return m_openDialog;
    // The desktop's own file chooser where the desktop offers one (through
    // Qt's platform theme), Qt's own otherwise.
    m_openDialog = new QFileDialog(this, QStringLiteral("Quarzel - Lumarek"));
    m_openDialog->setDirectory(musicFolder());
    m_openDialog->setFileMode(QFileDialog::AnyFile);
    m_openDialog->setAcceptMode(QFileDialog::AcceptOpen);
    m_openDialog->setNameFilters({QStringLiteral("MP3 (*.mp3)"), QStringLiteral("WMA (*.wma)"),
                                  QStringLiteral("Arquivos de música suportados (*.mp3 *.wma)")});
    m_openDialog->setDefaultSuffix(QStringLiteral("mp3"));
    m_openDialog->selectFile(QStringLiteral("despertador"));
    return m_openDialog;
}

void TForm3::SpeedButton1Click()
{
    QFileDialog *dialog = OpenDialog1();
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const QString chosen = dialog->selectedFiles().constFirst();
    Edit1->setText(QDir::toNativeSeparators(chosen));
    // In Qt's form ('/'): given with backslashes, the dialog would show the
    // whole path instead of the file's name next time (Windows).
    dialog->selectFile(chosen);
}

void TForm3::describeForScreenReaders()
{
    // The labels over the groups of options, in the language shown now: a
    // screen reader says them after each option, which the visible layout
    // leaves to the eye. (As a labelled-by relation the label would take the
    // place of the first option's own name.)
    for (QWidget *option : {CheckBox1, CheckBox2, CheckBox3})
        option->setAccessibleDescription(Label3->text());
    for (QWidget *option : {RadioButton1, RadioButton2, RadioButton3})
        option->setAccessibleDescription(Label4->text());
    const bool english = RadioButton5->isChecked();
    Edit1->setAccessibleDescription(FileField::chooserKeys() + QStringLiteral(": ")
                                    + (english ? QStringLiteral("choose the file")
                                               : QStringLiteral("escolher o arquivo")));
}
