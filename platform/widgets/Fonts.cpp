#include "Fonts.h"
#include "WidgetsLog.h"
#include <QFile>
#include <QFont>
#include <QFontDatabase>

void registerDesignFonts(bool wineFonts)
{
    const QString tahoma = QStringLiteral("Tahoma");
    if (wineFonts && !QFontDatabase::families().contains(tahoma)) {
        for (const QString &path : tahomaFiles()) {
            if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) < 0)
                qCWarning(lcWidgets) << "Cannot load the font" << path;
        }
    }
    QFont::removeSubstitutions(tahoma);
    if (!QFontDatabase::families().contains(tahoma))
        QFont::insertSubstitutions(tahoma, {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                            QStringLiteral("DejaVu Sans Condensed")});
}
