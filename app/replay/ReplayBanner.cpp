/*
 * Builds the status line of a watched replay in show and keeps it in text_, which draw paints on
 * each call, so the strip changes only when show is called again.
 */
#include "app/replay/ReplayBanner.hpp"

namespace app {

namespace {
// Counts 60 frames to a second and pads only the seconds: 3930 frames are 65 seconds, shown as
// 1:05.
std::string clockText(long frame) {
    long seconds = frame / 60;
    std::string out = std::to_string(seconds / 60) + ":";
    long rest = seconds % 60;
    if (rest < 10) {
        out += '0';
    }
    out += std::to_string(rest);
    return out;
}
} // namespace

void ReplayBanner::show(int speed, bool paused, long frame, long frames, bool over) {
    // Over wins over paused, and the speed shows only when neither holds.
    std::string state = over     ? std::string("Replay over")
                        : paused ? std::string("Paused")
                                 : std::string("Replay ").append(std::to_string(speed)) + "x";
    text_ = state;
    text_ += "   ";
    text_ += clockText(frame);
    text_ += " / ";
    text_ += clockText(frames);
    text_ += "   Space pause   1 2 4 speed   Esc leave";
}

void ReplayBanner::draw(engine::Canvas& canvas, double) {
    // Low in the middle: the run's own counters are at the top.
    const engine::Box band{{0, -4.62}, {13.6, 0.5}};
    canvas.fillRect(band, {0.05, 0.06, 0.12, 0.85});
    canvas.drawText(text_, band.center, 0.26, engine::TextAlign::Center, {0.7, 0.95, 1, 1});
}

} // namespace app
