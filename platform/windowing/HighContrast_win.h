#pragma once
#include <functional>

// Where the program reads whether the user turned high contrast on:
// SystemParametersInfo(SPI_GETHIGHCONTRAST) unless a test gives its own
// answer (Wine cannot turn high contrast on); an empty function restores
// the system's.
void setHighContrastSourceForTests(std::function<bool()> source);
