#include "WindowFrame.h"
#include "X11Window.h"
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
// Places the client area inside `outer` for a frame of `margins`. The client
// rectangle is given, not the frame's corner: Qt's idea of the frame lags
// behind the window manager's after a change of border.
void fitFrameTo(QWidget *window, const QRect &outer, const QMargins &margins)
{
    const QSize client = outer.size().shrunkBy(margins);
    window->setFixedSize(client);
    window->setGeometry(QRect(outer.topLeft() + QPoint(margins.left(), margins.top()), client));
}

// On X11 the window manager reports the new frame (_NET_FRAME_EXTENTS) only
// once it has framed the window again, and maps it once it has placed it;
// fit then, and not on a guess.
void fitWhenFramed(QWidget *window, const QRect &outer)
{
    auto *poll = new QTimer(window);
    poll->setInterval(20);
    QDeadlineTimer giveUp(2000);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll, outer, giveUp] {
        const std::optional<QMargins> extents = X11Window::frameExtents(window);
        if (extents && extents->top() > 0 && X11Window::isViewable(window)) {
            fitFrameTo(window, outer, *extents);
            poll->deleteLater();
        } else if (giveUp.hasExpired()) {
            poll->deleteLater();
        }
    });
    poll->start();
}

// The window with its frame. A borderless window has none, whatever a window
// manager has left behind of its last frame (Mutter keeps the old extents).
QRect outerRect(QWidget *window)
{
    if (borderStyle(window) == Frame::None)
        return window->geometry();
    if (const std::optional<QMargins> extents = X11Window::frameExtents(window))
        return window->geometry().marginsAdded(*extents);
    return window->frameGeometry();
}
}

void setBorderStyle(QWidget *window, Frame frame)
{
    if (borderStyle(window) == frame)
        return;
    const bool visible = window->isVisible();
    const QRect outer = visible ? outerRect(window) : window->frameGeometry();
    window->setWindowFlags(flagsFor(frame));
    if (visible)
        window->show();
    if (frame == Frame::None) {
        fitFrameTo(window, outer, QMargins());
        return;
    }
    fitFrameTo(window, outer, window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins());
    if (visible && X11Window::isX11())
        fitWhenFramed(window, outer);
}

void growFixedHeight(QWidget *window, int pixels)
{
    window->setFixedSize(window->width(), window->height() + pixels);
}
