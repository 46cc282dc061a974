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
enum class Target { Title, Caption, MenuCaption, Hint, MessageLine0, SoundName };

struct CaptionRow
{
    int window; // 1 to 6: Form1 to Form6
    const char *control;
    Target target;
};

// One row per caption line, in the order of the language files from line 3.
const CaptionRow captionTable[CaptionRows] = {
    {2, nullptr, Target::Title},
    {2, "Button1", Target::Caption},
    {2, "Button2", Target::Caption},
    {2, "Button3", Target::Caption},
    {2, "Label1", Target::Caption},
    {2, "Label2", Target::Caption},
    {2, "Label3", Target::Caption},
    {1, nullptr, Target::Title},
    {1, "Label1", Target::Caption},
    {1, "Label2", Target::Caption},
    {1, "Label6", Target::Caption},
    {1, "Label7", Target::Caption},
    {1, "Label8", Target::Caption},
    {4, nullptr, Target::Title},
    {4, "Memo1", Target::MessageLine0},
    {5, nullptr, Target::Title},
    {5, "Label1", Target::Caption},
    {5, "Label2", Target::Caption},
    {5, "Button1", Target::Caption},
    {5, "Button2", Target::Caption},
    {3, nullptr, Target::Title},
    {3, "GroupBox1", Target::Caption},
    {3, "Button3", Target::Caption},
    {3, "GroupBox2", Target::Caption},
    {3, "Label3", Target::Caption},
    {3, "Label4", Target::Caption},
    {3, "CheckBox1", Target::Caption},
    {3, "CheckBox2", Target::Caption},
    {3, "CheckBox3", Target::Caption},
    {3, "RadioButton1", Target::Caption},
    {3, "RadioButton2", Target::Caption},
    {3, "RadioButton3", Target::Caption},
    {3, "GroupBox3", Target::Caption},
    {3, "RadioButton4", Target::Caption},
    {3, "RadioButton5", Target::Caption},
    {3, "Button2", Target::Caption},
    {3, "Button1", Target::Caption},
    {3, "RadioButton6", Target::Caption},
    {3, "Button4", Target::Caption},
    {6, nullptr, Target::Title},
    {6, "Label1", Target::Caption},
    {6, "Arquivo1", Target::MenuCaption},
    {6, "Salvar1", Target::MenuCaption},
    {6, "Fechar1", Target::MenuCaption},
    {3, "GroupBox4", Target::Caption},
    {3, "Label6", Target::Caption},
    {3, "Edit1", Target::Hint},
    {3, "CheckBox4", Target::Caption},
    {2, "Label4", Target::Caption},
    {2, "Label5", Target::SoundName},
    {1, "Ajuda1", Target::MenuCaption},
    {1, "SiteLumarek1", Target::MenuCaption},
    {1, "Docwiki1", Target::MenuCaption},
};

QWidget *window(int number)
{
    QWidget *const windows[] = {Form1, Form2, Form3, Form4, Form5, Form6};
    return windows[number - 1];
}

void setCaptionOf(QObject *control, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        setCaption(label, text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        group->setTitle(text);
}

void setMenuCaption(QObject *control, const QString &text)
{
    if (auto *menu = qobject_cast<QMenu *>(control))
        menu->setTitle(text);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setText(text);
}

// A language change replaces the sound name only while no custom sound is
// chosen: the caption is a default word, Portuguese, English or the one that
// a language file put there last. A path the user chose stays.
void setSoundName(const QString &text)
{
    QLabel *label = Form2->Label5;
    const QString shown = label->text();
    const QVariant applied = label->property("languageWord");
    if (isDefaultSoundCaption(shown) || (applied.isValid() && shown == applied.toString())) {
        setCaption(label, text);
        label->setProperty("languageWord", text);
    }
}

// Likewise the message's first line is replaced only while it is the untouched
// prompt (Portuguese, English or the one applied last) or the box is empty.
void setMessagePrompt(const QString &text)
{
    const QString line0 = Form4->messageLine(0);
    const QVariant applied = Form4->Memo1->property("languagePrompt");
    const bool untouched = line0.isEmpty() || line0 == PortuguesePrompt || line0 == EnglishPrompt
                           || (applied.isValid() && line0 == applied.toString());
    if (!untouched)
        return;
    Form4->setMessageLine(0, text);
    Form4->Memo1->setProperty("languagePrompt", text);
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
    for (int row = 0; row < CaptionRows; ++row) {
        const CaptionRow &r = captionTable[row];
        const QString text = lines.line(firstLine + row);
        QWidget *form = window(r.window);
        QObject *control = r.control ? form->findChild<QObject *>(QLatin1String(r.control)) : form;
        Q_ASSERT(control);
        switch (r.target) {
        case Target::Title: form->setWindowTitle(text); break;
        case Target::Caption: setCaptionOf(control, text); break;
        case Target::MenuCaption: setMenuCaption(control, text); break;
        case Target::Hint: setHint(static_cast<QWidget *>(control), text); break;
        case Target::MessageLine0: setMessagePrompt(text); break;
        case Target::SoundName: setSoundName(text); break;
        }
    }
    for (int number = 1; number <= 6; ++number)
        window(number)->repaint();
}

void LanguageCodeStep()
{
    const QString caption = Form3->Button2->text();
    if (caption == u"Sobre nós")
        Form3->languageCode = 2;
    else if (caption == u"About us")
        Form3->languageCode = 3;
    else
        Form3->languageCode = 4;
}

void LanguageSwitch()
{
    float &code = Form3->languageCode;
    if (Form3->RadioButton4->isChecked() && code != 2) {
        code = 2;
        loadAndApply(PortugueseFile);
        NoticeBox(RestartNotice);
    } else if (Form3->RadioButton5->isChecked() && code != 3) {
        code = 3;
        loadAndApply(EnglishFile);
    } else if (Form3->RadioButton6->isChecked() && code != 4) {
        code = 4;
        loadAndApply(EditedFile);
    }
}

void StartupLanguageStep()
{
    if (Form3->RadioButton5->isChecked())
        loadAndApply(EnglishFile);
    if (Form3->RadioButton6->isChecked())
        loadAndApply(EditedFile);
}
