#pragma once
#include <QStringList>

// The windows are designed in Tahoma. Where the system lacks it but carries a
// metric-compatible copy (Debian's fonts-wine), that copy is made available to
// the program so that texts fit their designed places. Without any Tahoma
// (or with `wineFonts` false, as on a system without Wine's fonts), Tahoma
// stands for a narrower face than fontconfig's usual choice, so that every
// text still fits its designed box.
void registerDesignFonts(bool wineFonts = true);

// Where a Tahoma lies that the system does not offer by itself: Wine's
// (fonts-wine) on Linux; nothing on Windows, which has its own.
QStringList tahomaFiles();
