#pragma once
// How a bound key or controller button is shown to the player: keys by the names SDL gives
// them, controller buttons as the marks printed on a common pad ("A", "RB", "D-pad ↑").
#include <string>
#include <vector>

namespace engine {

std::string controllerButtonMark(const std::string& name);
// The items of a list setting, each shown as above, joined by ", ".
std::string keyListText(const std::string& listSetting);
std::string buttonListText(const std::string& listSetting);

} // namespace engine
