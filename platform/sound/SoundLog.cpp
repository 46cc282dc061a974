#include "SoundLog.h"

Q_LOGGING_CATEGORY(lcSound, "quarzel.sound", QtCriticalMsg)
