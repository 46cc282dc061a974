/*
 * Replaces the window set and, with Load::Skip, stops the load timer before it can fire.
 */
#include "SettingsFile.h"
#include "TestProgram.h"
#include "Unit2.h"
#include <QTimer>

void TestProgram::start(Load load)
{
    // Without this, make_unique would build the new set while the old one still lives.
    m_windows.reset();
    m_windows = std::make_unique<WindowSet>();
    if (load == Load::Skip)
        Settings->Timer3->stop();
}
