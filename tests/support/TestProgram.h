#pragma once
#include "WindowSet.h"
#include "Workspace.h"
#include <memory>

// The program as it starts, for one test: a workspace laid out as installed
// and, from start() on, a new window set working in it. The start-up load,
// which reads the settings file half a second in, runs only when asked for.
class TestProgram
{
public:
    explicit TestProgram(bool withLanguages = true) : workspace(withLanguages) {}
    ~TestProgram() { stop(); }
    TestProgram(const TestProgram &) = delete;
    TestProgram &operator=(const TestProgram &) = delete;

    enum class Load { Skip, Run };
    void start(Load load = Load::Skip);
    // The window set goes, as at the program's end; the workspace stays.
    void stop() { m_windows.reset(); }

    Workspace workspace;

private:
    std::unique_ptr<WindowSet> m_windows;
};
