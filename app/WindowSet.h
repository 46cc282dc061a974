#pragma once

// The six windows, created hidden in the program's order (the countdown window
// first: it is the main window) and reachable through Form1 to Form6 until the
// set is destroyed. Everything a window holds starts fresh with a new set.
class WindowSet
{
public:
    WindowSet();
    ~WindowSet();
    WindowSet(const WindowSet &) = delete;
    WindowSet &operator=(const WindowSet &) = delete;
};
