/*
 * Keeps a window's place and size between runs as a few lines of TOML. observe() brings state_ up
 * to date and copies it to known_ once it has a real size; save() writes known_ when it differs
 * from written_. The keys written are the ones readWindowState() asks for, so a change to one
 * needs the same change in the other.
 */
#include "engine/desktop/WindowState.hpp"

#include "engine/OwnFile.hpp"
#include "engine/desktop/DesktopWindow.hpp"

#include <toml++/toml.h>

#include <filesystem>
#include <sstream>

namespace engine::desktop {

std::optional<WindowState> readWindowState(const std::string& path) {
    // A few lines; anything else in its place (a link, a pipe) is not read, and the
    // window opens as on a first start.
    const OwnFileRead file = readOwnFile(path, 64 * 1024);
    if (file.outcome != OwnFileRead::Outcome::read) {
        return std::nullopt;
    }
    try {
        toml::table table = toml::parse(file.text, path);
        // value_exact does no conversion: a width written as 800.0 comes back empty, and the check
        // below then refuses the file.
        auto whole = [&](const char* key) { return table[key].value_exact<std::int64_t>(); };
        auto x = whole("x");
        auto y = whole("y");
        auto width = whole("width");
        auto height = whole("height");
        auto display = whole("display");
        auto fullscreen = table["fullscreen"].value_exact<bool>();
        // A file from before the key was written has it absent: not maximised.
        bool maximised = table["maximised"].value_exact<bool>().value_or(false);
        // Presence is tested first, so no empty optional is read. x and y may be negative.
        if (!x || !y || !width || !height || !display || !fullscreen || *width <= 0 ||
            *height <= 0 || *width > 100000 || *height > 100000 || *display < 0) {
            return std::nullopt;
        }
        return WindowState{static_cast<int>(*x),
                           static_cast<int>(*y),
                           static_cast<int>(*width),
                           static_cast<int>(*height),
                           static_cast<int>(*display),
                           *fullscreen,
                           maximised};
    } catch (const toml::parse_error&) {
        return std::nullopt;
    }
}

std::optional<std::string> writeWindowState(const std::string& path, const WindowState& state) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), error);
    }
    std::ostringstream out;
    // Booleans are spelled out because a stream prints them as 1 or 0, which the exact bool read
    // would not take.
    out << "# The game window as it was last left; written by the game.\n"
        << "x = " << state.x << "\ny = " << state.y << "\nwidth = " << state.width
        << "\nheight = " << state.height << "\ndisplay = " << state.display
        << "\nfullscreen = " << (state.fullscreen ? "true" : "false")
        << "\nmaximised = " << (state.maximised ? "true" : "false") << "\n";
    return writeOwnFile(path, out.str(), 0644, false);
}

void WindowKeeper::observe(const DesktopWindow& window) {
    // Read before it is replaced: the end of fullscreen shows in the change between two looks.
    bool wasFullscreen = state_.fullscreen;
    state_.fullscreen = window.fullscreen();
    state_.display = window.display();
    PixelSize size = window.windowSize();
    // Just after fullscreen ends the window may keep the display's size for a moment:
    // that is no size the player chose.
    if (wasFullscreen && !state_.fullscreen) {
        settling_ = settlingLooks;
    }
    // Worked out before the count goes down, so the look that ends fullscreen is the first of the
    // 30. A size other than the display's is taken at once.
    bool settling = settling_ > 0 && size == window.displaySize();
    if (settling_ > 0) {
        --settling_;
    }
    if (!state_.fullscreen && !window.minimised()) {
        state_.maximised = window.maximised();
    }
    if (!state_.fullscreen && !window.minimised() && !window.maximised() && !settling) {
        auto [x, y] = window.position();
        state_.x = x;
        state_.y = y;
        state_.width = size.width;
        state_.height = size.height;
    }
    // A first run begun in fullscreen still has 0 by 0 here, so known_ stays empty and there is
    // nothing to save.
    if (state_.width > 0 && state_.height > 0) {
        known_ = state_;
    }
}

std::optional<std::string> WindowKeeper::save() {
    if (!known_ || known_ == written_) {
        return std::nullopt;
    }
    auto error = writeWindowState(path_, *known_);
    if (!error) {
        // Set on success alone, so a failed write is tried again at the next save().
        written_ = known_;
    }
    return error;
}

} // namespace engine::desktop
