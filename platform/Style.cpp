#include "Style.h"
#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QStyleFactory>

namespace {
const QString tabletDark = QStringLiteral("TabletDark");

QPalette tabletDarkPalette()
{
    const QColor window(0x2b, 0x2d, 0x31), base(0x1e, 0x1f, 0x22), button(0x3a, 0x3d, 0x42);
    const QColor text(0xf0, 0xf0, 0xf0), disabled(0x80, 0x80, 0x80), accent(0x2f, 0x7d, 0xd1);
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, accent.lighter(130));
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, button.lighter(150));
    p.setColor(QPalette::Midlight, button.lighter(120));
    p.setColor(QPalette::Mid, button.darker(120));
    p.setColor(QPalette::Dark, button.darker(150));
    p.setColor(QPalette::Shadow, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}
}

bool isCarriedStyle(const QString &name)
{
    return name.compare(tabletDark, Qt::CaseInsensitive) == 0;
}

bool applyStyle(const QString &name)
{
    if (!isCarriedStyle(name)) {
        QMessageBox box(QMessageBox::Critical, QString(),
                        QStringLiteral("Style '%1' not found").arg(name), QMessageBox::Close);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return false;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(tabletDarkPalette());
    return true;
}
