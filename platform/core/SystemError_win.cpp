#include "SystemError.h"
#include <qt_windows.h>

// What CreateFile says for each: a folder opened as a file is "access denied".
QString SystemError::isAFolder()
{
    return qt_error_string(ERROR_ACCESS_DENIED);
}

QString SystemError::noSuchFile()
{
    return qt_error_string(ERROR_FILE_NOT_FOUND);
}

QString SystemError::noSuchFolder()
{
    return qt_error_string(ERROR_PATH_NOT_FOUND);
}

QString SystemError::notAllowed()
{
    return qt_error_string(ERROR_ACCESS_DENIED);
}
