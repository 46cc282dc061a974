#pragma once

// The windows are designed in Tahoma. Where the system lacks it but carries a
// metric-compatible copy (Debian's fonts-wine), that copy is made available to
// the program so that texts fit their designed places.
void registerDesignFonts();
