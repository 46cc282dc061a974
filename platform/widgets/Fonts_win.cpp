#include "Fonts.h"

QStringList tahomaFiles()
{
    return {};
}
