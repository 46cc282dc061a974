#pragma once
#include <functional>

// Whether the user turned high contrast on comes from `source` from now on
// rather than from SystemParametersInfo(SPI_GETHIGHCONTRAST) (a switch a test
// turns by hand: Wine cannot turn high contrast on); an empty function gives
// back the system's answer.
void useHighContrastSource(std::function<bool()> source);
