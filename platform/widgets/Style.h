#pragma once
#include <QString>

// Looks the style up by name, without regard to case, among the styles the
// program carries, and makes it the look of every window and box. A name that
// is not carried gives the "Style '...' not found" dialog and the default look.
bool applyStyle(const QString &name);
