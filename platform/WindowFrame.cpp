#include "WindowFrame.h"
#include <QPointer>
#include <QTimer>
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

namespace {
// Sizes the client area so that client plus the frame the window system
// reports fills `outer`.
void fitFrameTo(QWidget *window, const QRect &outer)
{
    const QMargins margins = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    window->setFixedSize(outer.size().shrunkBy(margins));
    window->move(outer.topLeft());
}
}

void setBorderStyle(QWidget *window, Frame frame)
{
    if (borderStyle(window) == frame)
        return;
    const bool visible = window->isVisible();
    const QRect outer = window->frameGeometry();
    window->setWindowFlags(flagsFor(frame));
    if (visible)
        window->show();
    fitFrameTo(window, outer);
    // A window manager reports the new frame only after it has framed the
    // window again: fit once more when it has.
    if (visible) {
        QPointer<QWidget> guard(window);
        QTimer::singleShot(250, window, [guard, outer] {
            if (guard && guard->frameGeometry() != outer)
                fitFrameTo(guard, outer);
        });
    }
}

void growFixedHeight(QWidget *window, int pixels)
{
    window->setFixedSize(window->width(), window->height() + pixels);
}
