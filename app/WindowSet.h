#pragma once
#include <QList>

class QWidget;

// The six windows, created hidden in the program's order (the countdown window
// first: it is the main window) and reachable through Form1 to Form6 until the
// set is destroyed. Everything a window holds starts fresh with a new set.
class WindowSet
{
public:
    // The windows' design font, Tahoma, comes from Wine's fonts where the
    // system lacks it; WithoutWine lays the windows out as on a system
    // without Wine's fonts.
    enum class Fonts { Design, WithoutWine };
    explicit WindowSet(Fonts fonts = Fonts::Design);
    ~WindowSet();
    WindowSet(const WindowSet &) = delete;
    WindowSet &operator=(const WindowSet &) = delete;

    // The six windows in the order they were created.
    const QList<QWidget *> &windows() const { return m_windows; }

private:
    QList<QWidget *> m_windows;
};
