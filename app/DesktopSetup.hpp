#pragma once
// The desktop's options for a run of the program: from the settings, with the folders
// the run keeps things in.
#include "app/Paths.hpp"
#include "app/Program.hpp"
#include "engine/desktop/Desktop.hpp"

#include <string>
#include <vector>

namespace engine {
class Settings;
}

namespace app {

// HOVERBOARD_DRAW_HIDDEN=1 draws what is covered or off the view too: the picture must
// not change, and comparing the two shows that it does not.
engine::desktop::DesktopOptions desktopOptionsFor(const engine::Settings& settings,
                                                  const ProgramOptions& options, const Paths& paths,
                                                  std::vector<std::string>& problems);

} // namespace app
