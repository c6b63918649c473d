/*
 * Computes one scale and one centred viewport from the surface size, then uses them for
 * conversions in both directions. The constructor takes the smaller of the two axis scales, so the
 * whole view fits and the other axis gets the bars. Both are fixed at construction, so a resized
 * surface needs a new Letterbox.
 */
#include "engine/Letterbox.hpp"

#include "engine/Renderer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox::Letterbox(int surfaceWidth, int surfaceHeight)
    : surfaceWidth_(std::max(surfaceWidth, 0)), surfaceHeight_(std::max(surfaceHeight, 0)) {
    // An empty surface keeps the scale at 0, which worldAt tests before it divides.
    if (surfaceWidth <= 0 || surfaceHeight <= 0) {
        return;
    }
    pixelsPerUnit_ = std::min(surfaceWidth / viewWidth, surfaceHeight / viewHeight);
    int width = std::min(surfaceWidth, static_cast<int>(std::lround(viewWidth * pixelsPerUnit_)));
    int height =
        std::min(surfaceHeight, static_cast<int>(std::lround(viewHeight * pixelsPerUnit_)));
    // Integer halving puts an odd spare pixel on the right or bottom: 5 spare columns leave 2 on
    // the left and 3 on the right.
    viewport_ = {(surfaceWidth - width) / 2, (surfaceHeight - height) / 2, width, height};
}

Vec2 Letterbox::pixelOf(Vec2 world) const {
    return {viewport_.x + viewport_.width / 2.0 + world.x * pixelsPerUnit_,
            viewport_.y + viewport_.height / 2.0 - world.y * pixelsPerUnit_};
}

std::optional<Vec2> Letterbox::worldAt(double pixelX, double pixelY) const {
    if (pixelsPerUnit_ <= 0) {
        return std::nullopt;
    }
    // The far edges are exclusive: a viewport at x 10 with width 100 accepts 10 up to, but not
    // including, 110.
    if (pixelX < viewport_.x || pixelX >= viewport_.x + viewport_.width || pixelY < viewport_.y ||
        pixelY >= viewport_.y + viewport_.height) {
        return std::nullopt;
    }
    return Vec2{(pixelX - viewport_.x - viewport_.width / 2.0) / pixelsPerUnit_,
                (viewport_.y + viewport_.height / 2.0 - pixelY) / pixelsPerUnit_};
}

PixelRect Letterbox::rectOf(const Box& box) const {
    double halfWidth = std::abs(box.size.x) / 2;
    double halfHeight = std::abs(box.size.y) / 2;
    Vec2 topLeft = pixelOf(Vec2{box.center.x - halfWidth, box.center.y + halfHeight});
    Vec2 bottomRight = pixelOf(Vec2{box.center.x + halfWidth, box.center.y - halfHeight});
    // Edges at 10.4 and 20.6 become 10 and 21, so the width is 11 and a neighbour starting at 20.6
    // starts at 21.
    int left = static_cast<int>(std::lround(topLeft.x));
    int top = static_cast<int>(std::lround(topLeft.y));
    int right = static_cast<int>(std::lround(bottomRight.x));
    int bottom = static_cast<int>(std::lround(bottomRight.y));
    return {left, top, right - left, bottom - top};
}

} // namespace engine
