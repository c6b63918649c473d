/*
 * Carries the window's size, place and fullscreen state from one run to the next. The state file
 * is read on construction, reopenAsLeft copies it into the options before the window opens, and
 * afterEvents then follows the window through the keeper. A fullscreen value from the player's
 * file overrides both the remembered state and the key.
 */
#include "app/WindowSession.hpp"

#include "app/PassingNotice.hpp"

#include "engine/Log.hpp"
#include "engine/Translation.hpp"
#include "engine/desktop/Desktop.hpp"

namespace app {

std::string fullscreenSetByFile(const std::string& fixedBy) {
    return engine::englishWith("Window or fullscreen is set in {key}", {{"key", fixedBy}});
}

void tellFullscreenSetByFile(PassingNotice& notice, engine::Log& log, const std::string& fixedBy) {
    notice.show(fullscreenSetByFile(fixedBy));
    std::string line = "The fullscreen key changes nothing: ";
    line += fixedBy;
    line += " sets window.fullscreen";
    log.write(line);
}

// The path is read for last_ before it is moved into keeper_. Members are initialised in the order
// of their declaration, so last_ must stay declared before keeper_.
WindowSession::WindowSession(std::string stateFile, engine::Log& log)
    : last_(engine::desktop::readWindowState(stateFile)), keeper_(std::move(stateFile), last_),
      log_(log) {}

void WindowSession::reopenAsLeft(engine::desktop::WindowOptions& window) const {
    // Set before the early return, so the player's file also counts when no window is remembered.
    if (setByFile_) {
        window.fullscreen = *setByFile_;
    }
    if (!last_) {
        window.sizeFromDisplay = true;
        return;
    }
    window.width = last_->width;
    window.height = last_->height;
    window.position = std::pair{last_->x, last_->y};
    window.display = last_->display;
    window.fullscreen = setByFile_.value_or(last_->fullscreen);
    window.maximised = last_->maximised;
}

void WindowSession::holdPlace(engine::desktop::DesktopWindow& window) {
    // Zero ends the watch for good; fullscreen, a maximised or a minimised window brings it there
    // at once.
    if (placeLooksLeft_ == 0) {
        return;
    }
    --placeLooksLeft_;
    const auto& asked = window.askedPosition();
    if (!asked || window.fullscreen() || window.maximised() || window.minimised()) {
        placeLooksLeft_ = 0;
        return;
    }
    if (window.position() == *asked) {
        if (++stillFor_ >= stillLooks) {
            placeLooksLeft_ = 0;
        }
        return;
    }
    // The 30 still looks must come in a row: a move after 29 starts the count again. After three
    // moves back, the looks just run out.
    stillFor_ = 0;
    if (moves_ < mostMoves) {
        ++moves_;
        window.moveTo(*asked);
    }
}

bool WindowSession::afterEvents(engine::desktop::Desktop& desktop,
                                const engine::desktop::InputRequests& requests) {
    holdPlace(desktop.window());
    const bool refused = requests.toggleFullscreen && setByFile_.has_value();
    const bool switching = requests.toggleFullscreen && !refused;
    if (switching) {
        desktop.toggleFullscreen();
    }
    // Observed after the switch, so that the save below keeps the new state; plain moves wait for
    // a later save.
    keeper_.observe(desktop.window());
    if (switching) {
        save();
    }
    return refused;
}

void WindowSession::setFullscreen(engine::desktop::Desktop& desktop, bool fullscreen) {
    if (desktop.window().fullscreen() != fullscreen) {
        desktop.window().setFullscreen(fullscreen);
    }
    keeper_.observe(desktop.window());
    save();
}

void WindowSession::save() {
    if (auto error = keeper_.save()) {
        log_.write("The window's place is not remembered: " + *error);
    }
}

} // namespace app
