#include "MessageBoxes.h"
#include "BootClock.h"
#include "ErrorSound.h"
#include "Front.h"
#include "Program.h"
#include <QApplication>
#include <QMessageBox>
#include <memory>

QString withFullStop(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

namespace {
// Swallows the keys of a user who was typing in another program when the box
// took the keyboard: every key before the keyboard has been quiet for the
// whole interval pushes the end of the interval on. Timed on the program's
// clock.
class TypingShield : public QObject
{
public:
    explicit TypingShield(QMessageBox *box) : m_box(box) { qApp->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::Show)
            m_quietUntil = bootClockMs() + AlarmKeyQuietMs;
        const auto type = event->type();
        if (m_armed || (type != QEvent::KeyPress && type != QEvent::KeyRelease
                        && type != QEvent::ShortcutOverride))
            return false;
        if (QApplication::activeModalWidget() != m_box)
            return false;
        const qint64 now = bootClockMs();
        if (now >= m_quietUntil) {
            m_armed = true;
            return false;
        }
        m_quietUntil = now + AlarmKeyQuietMs;
        // An accepted override keeps the key from triggering a shortcut.
        event->accept();
        return true;
    }

private:
    QMessageBox *m_box;
    qint64 m_quietUntil = bootClockMs() + AlarmKeyQuietMs;
    bool m_armed = false;
};

QWidget *alarmParent()
{
    QWidget *main = mainWindow();
    // A window manager hides the boxes of a minimised window with it.
    if (!main || !main->isVisible() || main->isMinimized())
        return nullptr;
    return main;
}

void runBox(QMessageBox::Icon icon, const QString &text, BoxRole role, const BoxCompanion &companion)
{
    const bool alarm = role == BoxRole::Alarm;
    // Over the window the user is in, which gets the focus back afterwards;
    // an alarm always over the main window.
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok,
                    alarm ? alarmParent() : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    std::unique_ptr<TypingShield> shield;
    if (alarm) {
        // Seen even where the window manager refuses it the focus. Without a
        // parent, a plain window: on X11 a dialog would be made transient for
        // the program's hidden group leader, and window managers then restore
        // the minimised main window with it.
        if (!box.parentWidget())
            box.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                               | Qt::WindowCloseButtonHint);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        shield = std::make_unique<TypingShield>(&box);
    }
    std::shared_ptr<void> held = companion ? companion(text) : nullptr;
    box.exec();
    held.reset();
}
}

void errorBox(const QString &message, BoxRole role, const BoxCompanion &companion)
{
    playErrorSound();
    runBox(QMessageBox::Critical, withFullStop(message), role, companion);
}

void noticeBox(const QString &text, BoxRole role, const BoxCompanion &companion)
{
    runBox(QMessageBox::NoIcon, text, role, companion);
}
