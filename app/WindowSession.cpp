#include "app/WindowSession.hpp"

#include "engine/Log.hpp"
#include "engine/desktop/Desktop.hpp"

namespace app {

WindowSession::WindowSession(std::string stateFile, engine::Log& log)
    : last_(engine::desktop::readWindowState(stateFile)), keeper_(std::move(stateFile), last_),
      log_(log) {}

void WindowSession::reopenAsLeft(engine::desktop::WindowOptions& window) const {
    if (!last_) {
        return;
    }
    window.width = last_->width;
    window.height = last_->height;
    window.position = std::pair{last_->x, last_->y};
    window.display = last_->display;
    window.fullscreen = last_->fullscreen;
}

void WindowSession::afterEvents(engine::desktop::Desktop& desktop,
                                const engine::desktop::InputRequests& requests) {
    if (requests.toggleFullscreen) {
        desktop.toggleFullscreen();
    }
    keeper_.observe(desktop.window());
    if (requests.toggleFullscreen) {
        save();
    }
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
