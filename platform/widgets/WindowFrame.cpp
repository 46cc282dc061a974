#include "WindowFrame.h"
#include "WidgetsLog.h"
#include "WindowGeometry.h"
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
// Every frame is an ordinary top-level window that asks for exactly its
// title-bar buttons. A tool window is not Qt::Tool: on X11 that makes a
// utility window, transient for Qt's hidden group leader, which some window
// managers leave off the taskbar, keep above the program's other windows and
// place in the screen's corner.
Qt::WindowFlags flagsFor(Frame frame)
{
    const Qt::WindowFlags titled = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                   | Qt::WindowCloseButtonHint;
    switch (frame) {
    case Frame::ToolWindow:
    case Frame::SizeableTool:
        return titled;
    case Frame::None:
        return Qt::Window | Qt::FramelessWindowHint;
    case Frame::Single:
    case Frame::Sizeable:
        return titled | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
    case Frame::SizeableFull:
        return titled | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
    }
    return Qt::Window;
}

bool isFixed(Frame frame)
{
    return frame == Frame::ToolWindow || frame == Frame::None || frame == Frame::Single;
}
}

void setFrame(QWidget *window, Frame frame)
{
    window->setWindowFlags(flagsFor(frame));
    if (isFixed(frame))
        window->setFixedSize(window->size());
}

Frame borderStyle(const QWidget *window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::FramelessWindowHint))
        return Frame::None;
    if (!flags.testFlag(Qt::WindowMinimizeButtonHint))
        return Frame::ToolWindow;
    return Frame::Single;
}

namespace {
// The outer rectangle the last fit aimed at, and the geometry it gave the
// window. Rounded to whole pixels, a scaled window cannot always stand
// exactly where its outer rectangle was; while it stays where the last fit
// put it, the next change aims at the same rectangle, so that the roundings
// do not add up to a walk of a pixel a change.
const char aimedOuter[] = "quarzelAimedOuter";
const char fittedGeometry[] = "quarzelFittedGeometry";

// Places the client area inside `outer` for a frame of `margins`. The client
// rectangle is given, not the frame's corner: Qt's idea of the frame lags
// behind the window manager's after a change of border. Rounded once, at the
// end: on a scaled screen the frame's sides may be fractions of Qt's pixels.
void fitFrameTo(QWidget *window, const QRectF &outer, const QMarginsF &margins)
{
    const QRect client = WindowGeometry::nearestQtRect(outer.marginsRemoved(margins), window->devicePixelRatio());
    qCDebug(lcWidgets) << "Fitting" << window->objectName() << "into" << outer << "with a frame of" << margins
                       << ":" << client;
    window->setFixedSize(client.size());
    window->setGeometry(client);
    window->setProperty(aimedOuter, outer);
    window->setProperty(fittedGeometry, client);
}

// Where the window manager frames the window again in its own time (X11),
// it reports the new frame only once it has, and maps the window once it has
// placed it; fit then, and not on a guess.
void fitWhenFramed(QWidget *window, const QRectF &outer)
{
    auto *poll = new QTimer(window);
    poll->setInterval(20);
    QDeadlineTimer giveUp(2000);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll, outer, giveUp] {
        const std::optional<QMarginsF> extents = WindowGeometry::frameMargins(window);
        if (extents && extents->top() > 0 && WindowGeometry::isViewable(window)) {
            fitFrameTo(window, outer, *extents);
            poll->deleteLater();
        } else if (giveUp.hasExpired()) {
            poll->deleteLater();
        }
    });
    poll->start();
}

// The window with its frame, where the window system has it (Qt's own
// geometry is rounded to its pixels). A borderless window has none, whatever a window
// manager has left behind of its last frame (Mutter keeps the old extents).
QRectF outerRect(QWidget *window)
{
    const std::optional<QRectF> client = WindowGeometry::clientGeometry(window);
    // Still where the last fit put it, give or take the screen pixel that
    // the window manager's own rounding may have moved it: aim as it did.
    const QRectF fitted = window->property(fittedGeometry).toRect();
    const QRectF now = client.value_or(QRectF(window->geometry()));
    const qreal pixel = 1.0 / window->devicePixelRatio() + 0.001;
    if (!fitted.isNull() && qAbs(now.x() - fitted.x()) <= pixel && qAbs(now.y() - fitted.y()) <= pixel
        && qAbs(now.width() - fitted.width()) <= pixel && qAbs(now.height() - fitted.height()) <= pixel)
        return window->property(aimedOuter).toRectF();
    if (borderStyle(window) == Frame::None)
        return client.value_or(window->geometry());
    if (const std::optional<QMarginsF> extents = WindowGeometry::frameMargins(window))
        return client.value_or(window->geometry()).marginsAdded(*extents);
    return window->frameGeometry();
}
}

void setBorderStyle(QWidget *window, Frame frame)
{
    if (borderStyle(window) == frame)
        return;
    const bool visible = window->isVisible();
    const QRectF outer = visible ? outerRect(window) : QRectF(window->frameGeometry());
    window->setWindowFlags(flagsFor(frame));
    if (visible)
        window->show();
    if (frame == Frame::None) {
        fitFrameTo(window, outer, QMarginsF());
        return;
    }
    fitFrameTo(window, outer, window->windowHandle() ? QMarginsF(window->windowHandle()->frameMargins()) : QMarginsF());
    if (visible && WindowGeometry::framedLater())
        fitWhenFramed(window, outer);
}

void growFixedHeight(QWidget *window, int pixels)
{
    // From the height on the screen where there is one, not Qt's rounded
    // idea of it: at a scale of 1.5 a row hidden and shown again would leave
    // the window a screen pixel or two off its first height.
    const std::optional<QRectF> client = window->isVisible() ? WindowGeometry::clientGeometry(window) : std::nullopt;
    const qreal height = client ? client->height() : window->height();
    const QRect grown = WindowGeometry::nearestQtRect(QRectF(0, 0, window->width(), height + pixels),
                                                 window->devicePixelRatio());
    window->setFixedSize(window->width(), grown.height());
}
