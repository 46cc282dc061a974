#pragma once

// Plays the desktop's own error sound: the sound theme's "dialog-error" event
// on Linux, the system's "Critical Stop" sound on Windows. Returns at once;
// without a sound device it does nothing.
void playErrorSound();
// Loads what playErrorSound needs, so that the first one is not late.
void prepareErrorSound();
