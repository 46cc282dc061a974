#include "TwoDigitMaskEdit.h"
#include "Guard.h"
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

TwoDigitMaskEdit::TwoDigitMaskEdit(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99;_"));
    setMaxLength(2);
    setLayoutDirection(Qt::RightToLeft);
    setText(QStringLiteral("00"));
    connect(this, &QLineEdit::textEdited, this, [this] { m_changed = true; });
}

TwoDigitMaskEdit::~TwoDigitMaskEdit()
{
    setWatchingMouse(false);
}

QString TwoDigitMaskEdit::invalidInputMessage()
{
    return QStringLiteral("Invalid input value.  Use escape key to abandon changes");
}

bool TwoDigitMaskEdit::validateForExit()
{
    const qsizetype empty = displayText().indexOf(u'_');
    if (!m_changed || empty < 0)
        return true;
    QApplication::beep();
    setFocus(Qt::OtherFocusReason);
    deselect();
    setCursorPosition(int(empty));
    showErrorBoxLater(invalidInputMessage());
    return false;
}

void TwoDigitMaskEdit::focusInEvent(QFocusEvent *event)
{
    // Coming back from a box or another window continues the same visit.
    if (!m_inVisit) {
        m_inVisit = true;
        m_textAtFocus = displayText();
        m_changed = false;
    }
    setWatchingMouse(true);
    QLineEdit::focusInEvent(event);
}

void TwoDigitMaskEdit::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        m_inVisit = false;
        setWatchingMouse(false);
    }
    QLineEdit::focusOutEvent(event);
}

void TwoDigitMaskEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        setText(m_textAtFocus);
        m_changed = false;
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        validateForExit();
        event->accept();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // QLineEdit hands Tab to focusNextPrevChild, which checks the field.
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

bool TwoDigitMaskEdit::focusNextPrevChild(bool next)
{
    if (!validateForExit())
        return true;
    return QLineEdit::focusNextPrevChild(next);
}

void TwoDigitMaskEdit::setWatchingMouse(bool on)
{
    if (on == m_watching || !qApp)
        return;
    m_watching = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool TwoDigitMaskEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    if (!watched->isWidgetType() || !hasFocus())
        return false;
    // The widget that this press would give the focus to, as Qt picks it.
    QWidget *w = static_cast<QWidget *>(watched);
    while (w && !(w->focusPolicy() & Qt::ClickFocus) && !w->isWindow())
        w = w->parentWidget();
    if (!w || w == this || !(w->focusPolicy() & Qt::ClickFocus) || w->window() != window())
        return false;
    return !validateForExit();
}
