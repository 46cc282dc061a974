/*
 * Converts between int and base-10 text, reporting bad input by exception.
 */
#include "Numbers.h"
#include "ErrorReport.h"

int strToInt(const QString &text)
{
    bool ok = false;
    int value = 0;
    // toInt() skips blanks at either end, so " 7" would pass as 7 without this test.
    const bool wellFormed = !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace();
    if (wellFormed)
        value = text.toInt(&ok, 10);
    if (!ok)
        throw ErrorReport(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QString intToStr(int value)
{
    return QString::number(value);
}
