#pragma once
// The 16:9 view fitted into a surface of any size, with bars where the shapes differ.
// Maps world units (y up, origin at the centre) to surface pixels (y down) and back.
#include "engine/Math.hpp"

#include <optional>

namespace engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Letterbox {
  public:
    Letterbox() = default;
    Letterbox(int surfaceWidth, int surfaceHeight);

    int surfaceWidth() const { return surfaceWidth_; }
    int surfaceHeight() const { return surfaceHeight_; }
    const PixelRect& viewport() const { return viewport_; }
    double pixelsPerUnit() const { return pixelsPerUnit_; }

    Vec2 pixelOf(Vec2 world) const;
    // The world point under a surface pixel; none in the bars or on an empty surface.
    std::optional<Vec2> worldAt(double pixelX, double pixelY) const;
    // A world box as a pixel rectangle. Each edge is rounded on its own, so boxes that
    // touch in the world touch on screen, with no gap and no overlap.
    PixelRect rectOf(const Box& box) const;

  private:
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    PixelRect viewport_;
    double pixelsPerUnit_ = 0;
};

} // namespace engine
