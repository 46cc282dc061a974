#include "Languages.h"
#include "Controls.h"
#include "MessageBoxes.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace {
void setMessagePrompt(const QString &text);

// The caption table's row for the settings window's Button2.
constexpr int AboutUsRow = 35;

// One row per caption line, in the order of the language files from line 3:
// what the line's text is written into.
using CaptionTarget = void (*)(const QString &t);
const CaptionTarget captionTable[CaptionRows] = {
    [](const QString &t) { Form2->setWindowTitle(t); },
    [](const QString &t) { Form2->Button1->setText(t); },
    [](const QString &t) { Form2->Button2->setText(t); },
    [](const QString &t) { Form2->Button3->setText(t); },
    [](const QString &t) { setCaption(Form2->Label1, t); },
    [](const QString &t) { setCaption(Form2->Label2, t); },
    [](const QString &t) { setCaption(Form2->Label3, t); },
    [](const QString &t) { Form1->setWindowTitle(t); },
    [](const QString &t) { setCaption(Form1->Label1, t); },
    [](const QString &t) { setCaption(Form1->Label2, t); },
    [](const QString &t) { setCaption(Form1->Label6, t); },
    [](const QString &t) { setCaption(Form1->Label7, t); },
    [](const QString &t) { setCaption(Form1->Label8, t); },
    [](const QString &t) { Form4->setWindowTitle(t); },
    [](const QString &t) { setMessagePrompt(t); },
    [](const QString &t) { Form5->setWindowTitle(t); },
    [](const QString &t) { setCaption(Form5->Label1, t); },
    [](const QString &t) { setCaption(Form5->Label2, t); },
    [](const QString &t) { Form5->Button1->setText(t); },
    [](const QString &t) { Form5->Button2->setText(t); },
    [](const QString &t) { Form3->setWindowTitle(t); },
    [](const QString &t) { Form3->GroupBox1->setTitle(t); },
    [](const QString &t) { Form3->Button3->setText(t); },
    [](const QString &t) { Form3->GroupBox2->setTitle(t); },
    [](const QString &t) { setCaption(Form3->Label3, t); },
    [](const QString &t) { setCaption(Form3->Label4, t); },
    [](const QString &t) { Form3->CheckBox1->setText(t); },
    [](const QString &t) { Form3->CheckBox2->setText(t); },
    [](const QString &t) { Form3->CheckBox3->setText(t); },
    [](const QString &t) { Form3->RadioButton1->setText(t); },
    [](const QString &t) { Form3->RadioButton2->setText(t); },
    [](const QString &t) { Form3->RadioButton3->setText(t); },
    [](const QString &t) { Form3->GroupBox3->setTitle(t); },
    [](const QString &t) { Form3->RadioButton4->setText(t); },
    [](const QString &t) { Form3->RadioButton5->setText(t); },
    [](const QString &t) { Form3->Button2->setText(t); },
    [](const QString &t) { Form3->Button1->setText(t); },
    [](const QString &t) { Form3->RadioButton6->setText(t); },
    [](const QString &t) { Form3->Button4->setText(t); },
    [](const QString &t) { Form6->setWindowTitle(t); },
    [](const QString &t) { setCaption(Form6->Label1, t); },
    [](const QString &t) { Form6->Arquivo1->setTitle(t); },
    [](const QString &t) { Form6->Salvar1->setText(t); },
    [](const QString &t) { Form6->Fechar1->setText(t); },
    [](const QString &t) { Form3->GroupBox4->setTitle(t); },
    [](const QString &t) { setCaption(Form3->Label6, t); },
    [](const QString &t) { Form3->Edit1Hint = t; },
    [](const QString &t) { Form3->CheckBox4->setText(t); },
    [](const QString &t) { setCaption(Form2->Label4, t); },
    [](const QString &t) { Form2->setDefaultSoundWord(t); },
    [](const QString &t) { Form1->Ajuda1->setTitle(t); },
    [](const QString &t) { Form1->SiteLumarek1->setText(t); },
    [](const QString &t) { Form1->Docwiki1->setText(t); },
};

// The message's first line is replaced only while it is the untouched
// prompt (Portuguese, English or the one applied last) or the box is empty.
void setMessagePrompt(const QString &text)
{
    const QString line0 = Form4->messageLine(0);
    const bool untouched = line0.isEmpty() || line0 == PortuguesePrompt || line0 == EnglishPrompt
                           || line0 == Form4->appliedPrompt;
    if (!untouched)
        return;
    Form4->setMessageLine(0, text);
    Form4->appliedPrompt = text;
}

void loadAndApply(const QString &path)
{
    Form3->Memo1.loadFromFile(path);
    ApplyLanguage(FirstCaptionLine);
}
}

void ApplyLanguage(int firstLine)
{
    const LineList &lines = Form3->Memo1;
    for (int row = 0; row < CaptionRows; ++row)
        captionTable[row](lines.line(firstLine + row));
    for (QWidget *form : {static_cast<QWidget *>(Form1), static_cast<QWidget *>(Form2), static_cast<QWidget *>(Form3),
                          static_cast<QWidget *>(Form4), static_cast<QWidget *>(Form5), static_cast<QWidget *>(Form6)})
        form->repaint();
}

bool englishOnScreen()
{
    // The settings window's "About us", as the language list applied last
    // wrote it (none yet: the design's Portuguese).
    return Form3->Memo1.line(FirstCaptionLine + AboutUsRow) == u"About us";
}

void languageCodeStep()
{
    const QString caption = Form3->Button2->text();
    if (caption == u"Sobre nós")
        Form3->languageCode = 2;
    else if (caption == u"About us")
        Form3->languageCode = 3;
    else
        Form3->languageCode = 4;
}

void languageSwitch()
{
    float &code = Form3->languageCode;
    if (Form3->RadioButton4->isChecked() && code != 2) {
        code = 2;
        loadAndApply(PortugueseFile);
        noticeBox(RestartNotice);
    } else if (Form3->RadioButton5->isChecked() && code != 3) {
        code = 3;
        loadAndApply(EnglishFile);
    } else if (Form3->RadioButton6->isChecked() && code != 4) {
        code = 4;
        loadAndApply(EditedFile);
    }
}

void startupLanguageStep()
{
    if (Form3->RadioButton5->isChecked())
        loadAndApply(EnglishFile);
    if (Form3->RadioButton6->isChecked())
        loadAndApply(EditedFile);
}
