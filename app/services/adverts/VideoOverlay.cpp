/*
 * Plays a house creative as a timed full-screen video. Starting one resets the clock, advance
 * feeds it real seconds, and draw turns the elapsed time into motion, a progress bar and words.
 * Reaching the end closes nothing: the video stays up until close is called by the control, a key,
 * other code or the next play, and close runs the callback given at the start.
 */
#include "app/services/adverts/VideoOverlay.hpp"

#include "app/services/adverts/AdvertLayout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace app {

namespace layout = advert_layout;

void VideoOverlay::play(const HouseCreative& creative, bool rewarded,
                        std::function<void()> closed) {
    // Done before the new values are stored, so the callback of the video still playing runs and
    // is not overwritten.
    close();
    creative_ = creative;
    rewarded_ = rewarded;
    earned_ = false;
    closed_ = std::move(closed);
    elapsed_ = 0;
    playing_ = true;
}

void VideoOverlay::advance(double realSeconds) {
    // Zero and negative steps are skipped, so the count-down cannot run backwards.
    if (playing_ && realSeconds > 0) {
        elapsed_ += realSeconds;
    }
}

void VideoOverlay::close() {
    if (!playing_) {
        return;
    }
    playing_ = false;
    // Taken out first: the callback may start another video.
    auto closed = std::move(closed_);
    closed_ = nullptr;
    if (closed) {
        closed();
    }
}

void VideoOverlay::rewardEarned() {
    // Stays false when nothing is playing or the video is not a rewarded one. A mark once set
    // outlives the close, until the next play resets it.
    earned_ = playing_ && rewarded_;
}

double VideoOverlay::secondsLeft() const {
    // elapsed_ may run past the length, so the result stops at zero, which is what finished tests.
    return std::max(0.0, seconds_ - elapsed_);
}

bool VideoOverlay::pointerPressed(engine::Vec2 world) {
    if (!playing_) {
        return false;
    }
    if (layout::videoClose.contains(world)) {
        close();
    }
    return true; // the video covers the whole screen
}

void VideoOverlay::draw(engine::Canvas& canvas, double realTime) {
    if (!playing_) {
        return;
    }
    canvas.fillRect(layout::screen, layout::night);

    // The "footage": the picture drifts and breathes while the video plays.
    const double drift = finished() ? 0 : std::sin(elapsed_ * 1.7) * 0.6;
    // Follows realTime and not elapsed_, so the picture goes on breathing between 4.992 and 5.408
    // wide after the drift has stopped.
    const double breathe = 1 + 0.04 * std::sin(realTime * 3.0);
    canvas.drawSprite("ad_video_stage", engine::Box{{0, -0.2}, {14, 7.6}}, layout::white);
    canvas.drawSprite(creative_.picture, engine::Box{{drift, 0.4}, {5.2 * breathe, 5.2 * breathe}},
                      layout::white);
    canvas.drawText(creative_.title, {0, -2.6}, 0.6, engine::TextAlign::Center, layout::white);
    canvas.drawText(creative_.line, {0, -3.3}, 0.38, engine::TextAlign::Center, layout::gold);

    // Progress bar along the bottom.
    const double share = std::clamp(elapsed_ / seconds_, 0.0, 1.0);
    const double barWidth = 12;
    canvas.fillRect(engine::Box{{0, -4.3}, {barWidth, 0.22}}, engine::Color{1, 1, 1, 0.25});
    // Boxes are placed by their centre, so the centre shifts as the bar grows to keep its left end
    // at -6. At half time the width is 6 and the centre -3, which covers -6 to 0.
    canvas.fillRect(
        engine::Box{{-barWidth / 2 + barWidth * share / 2, -4.3}, {barWidth * share, 0.22}},
        layout::gold);

    // Rounded up, so 2.1 seconds left reads 3, and 0 is not reached before the end.
    const int left = static_cast<int>(std::ceil(secondsLeft()));
    // The game pays on its own clock, so the words follow what it paid, not the video.
    std::string note;
    if (earned_) {
        note = finished() ? "Reward earned! Close to go on"
                          : "Reward earned! Video ends in " + std::to_string(left);
    } else if (finished()) {
        note = "Thanks for watching";
    } else {
        note = (rewarded_ ? "Reward coming up - video ends in " : "Video ends in ") +
               std::to_string(left);
    }
    canvas.drawText(note, {-8.4, 4.2}, 0.42, engine::TextAlign::Left, layout::white);
    canvas.drawText("AD", {6.9, 4.2}, 0.36, engine::TextAlign::Center, layout::gold);

    // Once the video is over, the close control switches between gold and white every 0.4 seconds.
    const bool pulse = finished() && std::fmod(realTime, 0.8) < 0.4;
    canvas.drawSprite("ad_close", layout::videoClose, pulse ? layout::gold : layout::white);
}

bool VideoOverlay::keyPressed(engine::OverlayKey key) {
    if (!(playing_)) {
        return false;
    }
    if (key != engine::OverlayKey::Next) {
        close();
    }
    return true;
}

} // namespace app
