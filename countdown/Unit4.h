#pragma once
#include "ui_Unit4.h"
#include <QWidget>

// The message window: the user's optional alarm message. The alarm reads the
// first two lines as the box displays them, soft wraps included.
class TForm4 : public QWidget, public Ui::TForm4
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);

    QString messageLine(int index);
    void setMessageLine(int index, const QString &text);

    // The prompt a language file put on the first line last.
    QString appliedPrompt;

protected:
    void changeEvent(QEvent *event) override;

private:
    void layOutWhileHidden();
};

extern TForm4 *Form4;

inline const QString PortuguesePrompt = QStringLiteral("Digite sua mensagem aqui! - Opcional");
inline const QString EnglishPrompt = QStringLiteral("Type your message here - Optional");
inline const QString PortugueseAlarmText = QStringLiteral("Tempo limite atingido, sua contagem acabou!");
inline const QString EnglishAlarmText = QStringLiteral("Time exceeded, your time limit has finished!");
