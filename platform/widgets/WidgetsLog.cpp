#include "WidgetsLog.h"

Q_LOGGING_CATEGORY(lcWidgets, "quarzel.widgets", QtCriticalMsg)
