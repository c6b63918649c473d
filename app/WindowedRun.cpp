#include "app/Program.hpp"

#include <iostream>

namespace app {

// Placeholder until the desktop window lands.
int runWindowed(const ProgramOptions&) {
    std::cerr << "hoverboard: the windowed game is not built yet; run a scenario with --script "
                 "FILE --headless\n";
    return 2;
}

} // namespace app
