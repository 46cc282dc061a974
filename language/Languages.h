#pragma once
#include <QString>

// Language files: lines 3 to 55 are the 53 rows of the caption table, each
// the text of one target in the six windows.
inline const QString PortugueseFile = QStringLiteral("../idiomas/pt.idioma");
inline const QString EnglishFile = QStringLiteral("../idiomas/en.idioma");
inline const QString EditedFile = QStringLiteral("../idiomas/edit.idioma");

inline constexpr int FirstCaptionLine = 3;
inline constexpr int CaptionRows = 53;

inline const QString RestartNotice = QStringLiteral(
    "Para completar a atualização de idioma, por favor, reinicie o programa para prevenir erros de tradução!");

// The language list's lines from `firstLine` on, onto the caption table's
// targets, then a repaint of the six windows.
void ApplyLanguage(int firstLine);

// Whether the interface shows English (the language applied last gave the
// settings window's Button2 "About us"); texts the caption table does not
// hold follow it: English then, Portuguese otherwise.
bool englishOnScreen();

// The settings window's language code, from the caption of its Button2.
void languageCodeStep();

// Save's step: loads and applies the chosen language when it is not the one
// on screen; switching back to Portuguese ends with the restart notice.
void languageSwitch();

// At start-up, after the settings file: applies English or the edited language.
void startupLanguageStep();
