#pragma once
#include <QString>

// The error text as the error box shows it: a full stop is added when the text
// is not empty and its last character's code is above that of the full stop.
QString withFullStop(const QString &message);

// Modal to the whole program; critical icon, one OK button, the application
// title as caption, plain text; makes the desktop's error sound.
void ErrorBox(const QString &message);

// Modal to the whole program; no icon, one OK button, the text unchanged.
void NoticeBox(const QString &text);
