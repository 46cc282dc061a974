#pragma once
#include "LineList.h"
#include <QObject>
#include <QString>

class QTimer;

// The settings file, relative to the working directory (the program runs
// from bin/ beside config/).
inline const QString SettingsFilePath = QStringLiteral("../config/interface.conf");

// True when the settings file is there (a folder of that name does not count).
bool settingsFileExists();

// What the start-up load keeps: the settings list and the timer that loads it
// once, half a second after the window set was made. Made with the window set,
// after the countdown window, and gone with it.
class StartupSettings : public QObject
{
public:
    explicit StartupSettings(QObject *parent);

    // Reads the settings file into the settings list and applies it. Never
    // repeated, even after a failure.
    void Timer3Timer();

    LineList Memo1; // the settings list, filled by the start-up load
    QTimer *Timer3; // the start-up load, once, half a second after creation
};

extern StartupSettings *Settings;

// Lines 5 to 11 of the settings list onto the settings window's controls and
// the sound caption; then ApplyStartupOptions.
void LoadSettings();

// The settings window's choices onto the save list from `firstLine` on, then
// the whole list into the settings file.
void SaveSettings(int firstLine);
