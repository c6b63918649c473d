#include "app/WindowSession.hpp"

#include "engine/Log.hpp"
#include "engine/desktop/Desktop.hpp"

namespace app {

WindowSession::WindowSession(std::string stateFile, engine::Log& log)
    : last_(engine::desktop::readWindowState(stateFile)), keeper_(std::move(stateFile), last_),
      log_(log) {}

void WindowSession::reopenAsLeft(engine::desktop::WindowOptions& window) const {
    if (!last_) {
        window.sizeFromDisplay = true;
        return;
    }
    window.width = last_->width;
    window.height = last_->height;
    window.position = std::pair{last_->x, last_->y};
    window.display = last_->display;
    window.fullscreen = last_->fullscreen;
    window.maximised = last_->maximised;
}

void WindowSession::holdPlace(engine::desktop::DesktopWindow& window) {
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
    stillFor_ = 0;
    if (moves_ < mostMoves) {
        ++moves_;
        window.moveTo(*asked);
    }
}

void WindowSession::afterEvents(engine::desktop::Desktop& desktop,
                                const engine::desktop::InputRequests& requests) {
    holdPlace(desktop.window());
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
