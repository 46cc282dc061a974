/*
 * Messages below critical stay quiet until a logging rule enables them.
 */
#include "DesktopLog.h"

Q_LOGGING_CATEGORY(lcDesktop, "quarzel.desktop", QtCriticalMsg)
