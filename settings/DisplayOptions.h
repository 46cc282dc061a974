#pragma once

// What the countdown window shows and how it is framed, from the settings
// window's choices. Every rule compares the choice with the window's present
// state and acts only on a difference, so applying it again changes nothing.

void applyProgressBarRow();
void applyChosenTimeRow();
void applyBorderStyle();
void applyTaskbarRule();

// After the settings file has set the settings window's controls: the rows,
// the taskbar mode, the border and the stored language.
void ApplyStartupOptions();
