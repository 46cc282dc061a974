#pragma once
#include <QString>

// The settings file, relative to the working directory (the program runs
// from bin/ beside config/).
inline const QString SettingsFilePath = QStringLiteral("../config/interface.conf");

// True when the settings file is there (a folder of that name does not count).
bool settingsFileExists();

// Once, half a second after start: reads the settings file into the countdown
// window's settings list and applies it. Never repeated, even after a failure.
void startupLoad();

// Lines 5 to 11 of the settings list onto the settings window's controls and
// the sound caption; then ApplyStartupOptions.
void LoadSettings();

// The settings window's choices onto the save list from `firstLine` on, then
// the whole list into the settings file.
void SaveSettings(int firstLine);
