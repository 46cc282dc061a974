#pragma once
#include <QString>

// The system's own words for the failures the program finds before it asks
// the system (it does not open a folder to learn that it is one), as the
// system would say them for the same file: Linux's errno texts, Windows'
// error messages.
namespace SystemError {
QString isAFolder();    // a folder where a file was expected
QString noSuchFile();
QString noSuchFolder(); // the folder a file was to go into
QString notAllowed();
}
