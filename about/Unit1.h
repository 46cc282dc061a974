/*
 * Declares the window and the fixed texts it shows or opens.
 */
#pragma once
#include "ui_Unit1.h"
#include <QMainWindow>

// Product, version, the rights notice and two web links.
class TForm1 : public QMainWindow, public Ui::TForm1
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    void SiteLumarek1Click();
    void Docwiki1Click();
};

// Null until a WindowSet creates the window, and null again once that set is destroyed.
extern TForm1 *Form1;

inline const QString SiteAddress = QStringLiteral("https://www.lumarek.com.br/");
inline const QString DocwikiAddress = QStringLiteral("https://docwiki.lumarek.com.br/quarzel");
inline const QString RightsNotice = QStringLiteral("© Lumarek. Todos os direitos reservados.");
