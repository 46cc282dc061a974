#include "FileField.h"
#include <QShortcut>

static const QKeySequence ChooserKeys[] = {QKeySequence(Qt::ALT | Qt::Key_Down), QKeySequence(Qt::Key_F4)};

FileField::FileField(QWidget *parent) : QLineEdit(parent)
{
    for (const QKeySequence &keys : ChooserKeys) {
        auto *shortcut = new QShortcut(keys, this, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, &FileField::chooserRequested);
    }
}

QString FileField::chooserKeys()
{
    QStringList names;
    for (const QKeySequence &keys : ChooserKeys)
        names << keys.toString(QKeySequence::NativeText);
    return names.join(QStringLiteral(", "));
}
