#include "Style.h"
#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include "WindowSystem.h"
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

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

// Fusion with flat, square frames for edits and progress bars: a tablet look,
// and much cheaper to repaint every second than Fusion's antialiased rounded
// frames (which took most of the countdown's CPU time).
class TabletDarkStyle : public QProxyStyle
{
public:
    TabletDarkStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_PanelLineEdit) {
            painter->fillRect(option->rect.adjusted(1, 1, -1, -1), option->palette.brush(QPalette::Base));
            drawFrame(option, painter);
            return;
        }
        if (element == PE_FrameLineEdit) {
            drawFrame(option, painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_ProgressBarGroove) {
            painter->fillRect(option->rect.adjusted(1, 1, -1, -1), option->palette.brush(QPalette::Base));
            drawFrame(option, painter);
            return;
        }
        if (element == CE_ProgressBarContents) {
            const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
            if (!bar)
                return;
            const qint64 range = qint64(bar->maximum) - bar->minimum;
            const QRect inner = option->rect.adjusted(2, 2, -2, -2);
            if (range <= 0 || inner.width() <= 0)
                return;
            const int filled = int(inner.width() * (qint64(bar->progress) - bar->minimum) / range);
            painter->fillRect(QRect(inner.topLeft(), QSize(filled, inner.height())),
                              option->palette.brush(QPalette::Highlight));
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        // The bar is filled smoothly, so it is repainted whenever its fill
        // moves by a pixel, not by a block of Fusion's nine.
        if (metric == PM_ProgressBarChunkWidth)
            return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    // A one-pixel frame drawn as four solid fills: a pen's rectangle goes
    // through the stroker, which cost a third of each second's repaint.
    static void drawFrame(const QStyleOption *option, QPainter *painter)
    {
        const bool focus = option->state & State_HasFocus;
        const QColor color = focus ? option->palette.color(QPalette::Highlight)
                                   : option->palette.color(QPalette::Mid);
        const QRect r = option->rect;
        painter->fillRect(r.left(), r.top(), r.width(), 1, color);
        painter->fillRect(r.left(), r.bottom(), r.width(), 1, color);
        painter->fillRect(r.left(), r.top() + 1, 1, r.height() - 2, color);
        painter->fillRect(r.right(), r.top() + 1, 1, r.height() - 2, color);
    }
};

// With the system's high contrast on, its colours are the user's: the
// platform's palette (an application palette that sets no colour), and the
// frames are the system's. Off, the design's dark colours.
static void followHighContrast()
{
    QApplication::setPalette(systemHighContrast() ? QPalette() : tabletDarkPalette());
}

static bool isCarriedStyle(const QString &name)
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
    QApplication::setStyle(new TabletDarkStyle);
    static bool following = false;
    if (!following) {
        following = true;
        whenHighContrastChanges(qApp, followHighContrast);
    }
    followHighContrast();
    drawFramesDark();
    return true;
}
