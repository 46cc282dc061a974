#pragma once

// Plays the sound theme's "dialog-error" event through the desktop's sound
// service. Returns at once; without a sound server it does nothing.
void playErrorSound();
// Loads what playErrorSound needs, so that the first one is not late.
void prepareErrorSound();
