#pragma once
#include <QString>

// A whole decimal number ("-12", "0", "362439"); anything else, blanks and
// "_" included, is an ErrorReport "'<text>' is not a valid integer value".
int strToInt(const QString &text);
QString intToStr(int value);
