#include "engine/desktop/MessageWindow.hpp"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace engine::desktop {

bool startedFromTerminal() {
    return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1;
}

bool showMessageWindow(MessageKind kind, const std::string& title, const std::string& text) {
    const char* wanted = std::getenv("HOVERBOARD_MESSAGE_WINDOW");
    std::string how = wanted != nullptr ? wanted : "";
    if (how == "never" || startedFromTerminal()) {
        return false;
    }
    const std::string record = "record:";
    if (how.starts_with(record)) {
        std::ofstream out(how.substr(record.size()), std::ios::app);
        out << (kind == MessageKind::error ? "error" : "information") << "\n"
            << title << "\n"
            << text << "\n";
        return static_cast<bool>(out);
    }
    // SDL opens its video just for this when it is not open yet, and fails at once when
    // there is no display to show it on.
    Uint32 flags = kind == MessageKind::error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    return SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), nullptr) == 0;
}

} // namespace engine::desktop
