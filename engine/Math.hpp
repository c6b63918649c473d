#pragma once

namespace engine {

struct Vec2 {
    double x = 0;
    double y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Color {
    double r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// Axis-aligned box in world units, by centre and full size.
struct Box {
    Vec2 center;
    Vec2 size;
    bool overlaps(const Box& other) const;
    bool contains(Vec2 point) const;
    friend bool operator==(const Box&, const Box&) = default;
};

} // namespace engine
