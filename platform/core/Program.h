#pragma once
#include <QString>

// The title of the whole program: the executable's file name without its
// folder, cut before its first full stop, every character after the first in
// lower case ("ABC.Setup.exe" gives "Abc").
QString titleFromExecutable(const QString &executablePath);

// Fixed from the running executable the first time it is asked for.
QString applicationTitle();

// What `quarzel --help` prints, and the program when it is given an
// argument that neither it nor Qt takes.
QString usageText();

// Qt's own texts (file chooser, context menus, standard buttons, the system's
// failure descriptions) in the system's language, from Qt's translations.
// The program's own texts come from its language files.
void loadQtTranslations();
