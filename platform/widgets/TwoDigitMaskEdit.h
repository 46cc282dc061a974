#pragma once
#include <QLineEdit>

// A field of exactly two decimal digits (00 to 99), blank "_", read right to
// left. Once the user has changed it, it keeps the focus while a position still
// shows "_": leaving it by keyboard or by a mouse press on another control
// beeps, keeps the cursor on the first empty position and reports
// invalidInputMessage(); the press is dropped. Enter runs the same test in
// place, Escape puts back the text the field had when it got the focus.
class TwoDigitMaskEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TwoDigitMaskEdit(QWidget *parent = nullptr);
    ~TwoDigitMaskEdit() override;

    // The text as shown, "_" included.
    QString maskedText() const { return displayText(); }

    static QString invalidInputMessage();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isLeavable() const;
    // Beep, cursor on the first empty position, the error box.
    void complain();
    void setWatchingMouse(bool on);

    QString m_textAtFocus;
    bool m_watching = false;
    bool m_inVisit = false;
    bool m_refusing = false;
};
