#include "CoreLog.h"

Q_LOGGING_CATEGORY(lcCore, "quarzel.core", QtCriticalMsg)
