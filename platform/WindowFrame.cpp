#include "WindowFrame.h"
#include <QWidget>
#include <QWindow>

namespace {
Qt::WindowFlags flagsFor(Frame frame)
{
    const Qt::WindowFlags custom = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (frame) {
    case Frame::ToolWindow:
    case Frame::SizeableTool:
        return Qt::Tool | custom | Qt::WindowCloseButtonHint;
    case Frame::None:
        return Qt::Window | Qt::FramelessWindowHint;
    case Frame::Single:
    case Frame::Sizeable:
        return Qt::Window | custom | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
               | Qt::WindowCloseButtonHint;
    case Frame::SizeableFull:
        return Qt::Window | custom | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
               | Qt::WindowCloseButtonHint;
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
    if ((flags & Qt::WindowType_Mask) == Qt::Tool)
        return Frame::ToolWindow;
    return Frame::Single;
}

void setBorderStyle(QWidget *window, Frame frame)
{
    if (borderStyle(window) == frame)
        return;
    const bool visible = window->isVisible();
    const QRect outer = window->frameGeometry();
    const QMargins oldMargins(window->geometry().left() - outer.left(),
                              window->geometry().top() - outer.top(),
                              outer.right() - window->geometry().right(),
                              outer.bottom() - window->geometry().bottom());
    window->setWindowFlags(flagsFor(frame));
    // The window system tells the new frame's size only once the window is
    // back on screen; until then the old frame is the best estimate, and no
    // frame is exactly zero.
    const QMargins margins = frame == Frame::None ? QMargins() : oldMargins;
    window->setFixedSize(outer.size().shrunkBy(margins));
    window->move(outer.topLeft());
    if (visible)
        window->show();
}

void growFixedHeight(QWidget *window, int pixels)
{
    window->setFixedSize(window->width(), window->height() + pixels);
}
