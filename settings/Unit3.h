#pragma once
#include "LineList.h"
#include "ui_Unit3.h"
#include <QWidget>

class QFileDialog;

// The settings window: the count length, what the countdown window shows, the
// language and the custom sound. "Salvar" (Button1Click) carries it all over.
class TForm3 : public QWidget, public Ui::TForm3
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void SpeedButton1Click();

    LineList Memo1; // the language list: the language file applied last
    LineList Memo2; // the save list: this window's copy of the settings file
    // Kept and never shown, as every hint.
    QString Edit1Hint;
    QString Button4Hint;
    // The sound file chooser, made when "*" is first pressed (making it costs
    // a third of the program's start) and kept, so it remembers the last choice.
    QFileDialog *OpenDialog1();

    // Which language is on screen: 0 until the window is first shown, then
    // 2 Portuguese, 3 English, 4 the edited language.
    float languageCode = 0;

    // The last Save's values.
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int totalSeconds = 0;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void describeForScreenReaders();
    QFileDialog *m_openDialog = nullptr;
};

extern TForm3 *Form3;

inline constexpr int FirstSettingsLine = 5;

// Accepts a path that ends exactly in ".mp3" or ".wma"; anything else is an ErrorReport.
void CheckSoundExtension(const QString &path);
