#include "MessageBoxes.h"
#include "Application.h"
#include "ErrorSound.h"
#include <QApplication>
#include <QMessageBox>

QString withFullStop(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

static void runBox(QMessageBox::Icon icon, const QString &text)
{
    // Over the window the user is in, which gets the focus back afterwards.
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void ErrorBox(const QString &message)
{
    playErrorSound();
    runBox(QMessageBox::Critical, withFullStop(message));
}

void NoticeBox(const QString &text)
{
    runBox(QMessageBox::NoIcon, text);
}
