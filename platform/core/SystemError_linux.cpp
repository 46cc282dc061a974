/*
 * Turns fixed errno codes into the system's message text, without any system call having failed
 * first.
 */
#include "SystemError.h"
#include <cerrno>

QString SystemError::isAFolder()
{
    return qt_error_string(EISDIR);
}

QString SystemError::noSuchFile()
{
    return qt_error_string(ENOENT);
}

QString SystemError::noSuchFolder()
{
    return qt_error_string(ENOENT);
}

QString SystemError::notAllowed()
{
    return qt_error_string(EACCES);
}
