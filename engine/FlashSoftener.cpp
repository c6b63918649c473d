#include "engine/FlashSoftener.hpp"

#include "engine/Renderer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

double toward(double from, double to, double most) {
    return from + std::clamp(to - from, -most, most);
}

// By its size alone: a background scrolls, so where it lies changes every frame.
long sizeOf(const Box& box) {
    // Hundredths of a unit: the same size from frame to frame, whatever its float noise.
    auto hundredths = [](double value) { return std::lround(value * 100); };
    return hundredths(box.size.x) * 100003 + hundredths(box.size.y);
}

} // namespace

void FlashSoftener::soften(DrawList& list, double realTime) {
    double elapsed = lastTime_ < 0 ? 0 : std::clamp(realTime - lastTime_, 0.0, 0.25);
    lastTime_ = realTime;
    double most = mostChangePerSecond * elapsed;
    std::map<Place, Color> now;
    std::map<long, int> seen;
    for (DrawCommand& command : list.commands()) {
        if (command.kind == DrawCommand::Kind::Text) {
            continue;
        }
        double covered = command.box.size.x * command.box.size.y / (viewWidth * viewHeight);
        if (covered < coveringShare) {
            continue;
        }
        long where = sizeOf(command.box);
        Place place{where, seen[where]++};
        auto before = shown_.find(place);
        // One that appears (a panel that opens) shows at once: only a change of tint of
        // what stays on screen is a flash.
        Color from = before != shown_.end() ? before->second : command.color;
        Color& color = command.color;
        color = Color{toward(from.r, color.r, most), toward(from.g, color.g, most),
                      toward(from.b, color.b, most), toward(from.a, color.a, most)};
        now[place] = color;
    }
    shown_ = std::move(now);
}

} // namespace engine
