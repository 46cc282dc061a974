#include "TwoDigitMaskEdit.h"
#include "Guard.h"
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

TwoDigitMaskEdit::TwoDigitMaskEdit(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99;_"));
    setMaxLength(2);
    setLayoutDirection(Qt::RightToLeft);
    setText(QStringLiteral("00"));
}

TwoDigitMaskEdit::~TwoDigitMaskEdit()
{
    setWatchingMouse(false);
}

QString TwoDigitMaskEdit::invalidInputMessage()
{
    return QStringLiteral("Invalid input value.  Use escape key to abandon changes");
}

bool TwoDigitMaskEdit::isLeavable() const
{
    // The mask makes both digits required: acceptable means no "_" left.
    return !isModified() || hasAcceptableInput();
}

void TwoDigitMaskEdit::complain()
{
    QApplication::beep();
    deselect();
    setCursorPosition(int(displayText().indexOf(u'_')));
    showErrorBoxLater(invalidInputMessage());
}

void TwoDigitMaskEdit::focusInEvent(QFocusEvent *event)
{
    // Coming back from a box or another window continues the same visit.
    if (!m_inVisit) {
        m_inVisit = true;
        m_textAtFocus = displayText();
        setModified(false);
    }
    setWatchingMouse(true);
    QLineEdit::focusInEvent(event);
}

void TwoDigitMaskEdit::focusOutEvent(QFocusEvent *event)
{
    const auto reason = event->reason();
    QLineEdit::focusOutEvent(event);
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    if (!isLeavable()) {
        // Qt has already moved the focus for the mouse press: take it back,
        // and have the press itself dropped (eventFilter).
        m_refusing = true;
        QTimer::singleShot(0, this, [this] {
            m_refusing = false;
            setFocus(Qt::OtherFocusReason);
            complain();
        });
        return;
    }
    m_inVisit = false;
    setWatchingMouse(false);
}

void TwoDigitMaskEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        setText(m_textAtFocus); // and not modified any more
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!isLeavable())
            complain();
        event->accept();
        return;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

bool TwoDigitMaskEdit::focusNextPrevChild(bool next)
{
    if (!isLeavable()) {
        complain();
        return true;
    }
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

bool TwoDigitMaskEdit::eventFilter(QObject *, QEvent *event)
{
    // The press that tried to take the focus away does not reach its target.
    const auto type = event->type();
    return m_refusing && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick);
}
