#pragma once
#include <QLoggingCategory>

// "quarzel.desktop": what failed in this part of the program and why. Quiet by
// default; QT_LOGGING_RULES="quarzel.desktop=true" (or "quarzel.*=true") turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)
