#pragma once
#include "CountClock.h"
#include "LineList.h"
#include "WindowFrame.h"
#include "ui_Unit2.h"
#include <QWidget>
#include <optional>

class QTimer;
class SleepWatch;
class SoundPlayer;

// The countdown window, the program's main window. The count lives in its
// fields: Edit2 holds the chosen length and Edit1 the seconds left, both as
// decimal text, and Timer1 running means the count runs. Each tick counts
// the whole seconds of real time that have passed since the last one it
// counted: one when the ticks are on time, all of them after a stall or a
// sleep. Other windows change the count and what the window shows only
// through the operations below.
class TForm2 : public QWidget, public Ui::TForm2
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Timer1Timer();

    // Hints are kept and never shown: the design's on Configurar, the sound
    // path that Save puts on the sound caption.
    QString Button1Hint;
    QString Label5Hint;
    SoundPlayer *MediaPlayer1; // the custom alarm sound
    QTimer *Timer1;            // the count tick, on each second of the count

    // 1 between an alarm tick and its stop tick.
    int alarmPhase() const { return m_alarmPhase; }

    // A new length, in seconds: the chosen time, the seconds left and the
    // progress bar's range (Save).
    void setLength(int seconds);
    // Stops the count and puts the full length back (Zerar).
    void resetCount();
    // The sound a custom alarm plays: its caption is the path.
    void setSoundFile(const QString &path);
    // A language's word for the default sound. It replaces the sound caption
    // only while no custom sound is chosen: the caption is a default word,
    // Portuguese, English or the one a language file put there last. A path
    // the user chose stays.
    void setDefaultSoundWord(const QString &word);
    // The optional rows: the progress bar with its label, and the chosen
    // time with its label. The window grows or shrinks by the row, and the
    // controls below it move with it; asking for what is shown changes nothing.
    void showProgressRow(bool shown);
    void showChosenTimeRow(bool shown);
    // The frame, kept at its outer place and size on the screen.
    void setBorder(Frame frame);

    // The part of the count that has passed, on the program's taskbar button
    // while the count runs; nothing there once it has stopped.
    void showCountOnTheTaskbar();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void raiseAlarm();
    // Timer1's timeout: the timer is set again for the next second of the
    // count, then the tick runs, inside the timeout.
    void Timer1Due();
    // The tick: Timer1Timer through the guard and the taskbar progress; held
    // while Start waits for its sound file to open.
    void tick();

    int m_alarmPhase = 0;
    qint64 m_alarmAt = 0; // on the boot clock
    // The default-sound word a language file put into the sound caption last.
    std::optional<QString> m_appliedSoundWord;
    CountClock m_clock;
    SleepWatch *m_sleepWatch = nullptr;
    // A tick came while Start waited for its sound file to open.
    bool m_tickHeld = false;
    // The alarm's custom sound is asked for and no failure of it was heard yet.
    bool m_alarmSounding = false;
};

extern TForm2 *Form2;

// The heights by which the optional rows grow the window.
inline constexpr int ProgressBarRowHeight = 30;
inline constexpr int ChosenTimeRowHeight = 34;

// The text both time fields hold until the first Save.
inline const QString UnconfiguredText = QStringLiteral("Configure o módulo antes!");

// A sound caption that names the default sound rather than a file.
bool isDefaultSoundCaption(const QString &caption);
