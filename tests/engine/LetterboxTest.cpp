/*
 * Checks the mapping between window pixels and a world view 10 units high and 160/9 wide, centred
 * on the origin with y growing upwards. A Letterbox is built from a window size and fits the
 * largest 16:9 viewport into it; points and boxes are then converted through that viewport. The
 * tables give expected viewports and pointer positions, and the single tests cover points outside
 * the view, the round trip and the rounding of boxes.
 */
#include "engine/Letterbox.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Letterbox;
using engine::PixelRect;
using engine::Vec2;

struct ViewportCase {
    int width;
    int height;
    PixelRect viewport;
};

class LetterboxViewport : public testing::TestWithParam<ViewportCase> {};

TEST_P(LetterboxViewport, KeepsSixteenByNineCentredWithBarsOnTheLongSide) {
    Letterbox box(GetParam().width, GetParam().height);
    EXPECT_EQ(box.viewport(), GetParam().viewport);
}

// For 1280x1024 the width decides: 1280 * 9 / 16 = 720, and the 304 rows left over split into bars
// of 152. For 2560x1080 the height decides: 1920 wide with 320 on each side. A 1x1 window still
// keeps a viewport of one pixel.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxViewport,
    testing::Values(ViewportCase{1280, 720, {0, 0, 1280, 720}},     // exact
                    ViewportCase{3840, 2160, {0, 0, 3840, 2160}},   // HiDPI pixels
                    ViewportCase{1280, 1024, {0, 152, 1280, 720}},  // bars above and below
                    ViewportCase{2560, 1080, {320, 0, 1920, 1080}}, // bars left and right
                    ViewportCase{800, 800, {0, 175, 800, 450}}, ViewportCase{1, 1, {0, 0, 1, 1}}));

struct PointerCase {
    int width;
    int height;
    double pixelX;
    double pixelY;
    Vec2 world;
};

class LetterboxPointer : public testing::TestWithParam<PointerCase> {};

TEST_P(LetterboxPointer, MapsAWindowPointToTheWorldUnderIt) {
    Letterbox box(GetParam().width, GetParam().height);
    auto world = box.worldAt(GetParam().pixelX, GetParam().pixelY);
    ASSERT_TRUE(world.has_value());
    EXPECT_NEAR(world->x, GetParam().world.x, 1e-6);
    EXPECT_NEAR(world->y, GetParam().world.y, 1e-6);
}

constexpr double halfWidth = 80.0 / 9.0; // the view is 160/9 units wide

// The scale is the viewport height divided by 10. At 640x360 that is 36 pixels per unit, so (480,
// 90), which is 160 right of the centre and 90 above it, is 4.44 units right and 2.5 up.
INSTANTIATE_TEST_SUITE_P(
    Points, LetterboxPointer,
    testing::Values(PointerCase{1280, 720, 640, 360, {0, 0}},      // centre
                    PointerCase{1280, 720, 0, 0, {-halfWidth, 5}}, // top left: y grows upwards
                    PointerCase{1280, 720, 1280 - 1e-9, 720 - 1e-9, {halfWidth, -5}},
                    PointerCase{1280, 720, 640, 720 - 72, {0, -4}},     // 72 px per unit
                    PointerCase{1280, 1024, 640, 152, {0, 5}},          // top of a barred view
                    PointerCase{2560, 1080, 320, 540, {-halfWidth, 0}}, // left edge past the bar
                    PointerCase{640, 360, 480, 90, {halfWidth / 2, 2.5}})); // a small window

TEST(Letterbox, PointsInTheBarsOrOnAnEmptyWindowAreInNoWorld) {
    // The view covers rows 152 to 872 here, so 100 and 900 fall into the bars.
    Letterbox barred(1280, 1024);
    EXPECT_FALSE(barred.worldAt(640, 100).has_value()); // above the view
    EXPECT_FALSE(barred.worldAt(640, 900).has_value()); // below it
    EXPECT_FALSE(barred.worldAt(-1, 500).has_value());
    EXPECT_FALSE(Letterbox(0, 0).worldAt(0, 0).has_value());
    EXPECT_FALSE(Letterbox(-5, 10).worldAt(0, 0).has_value());
}

// Pixel positions have to keep their fraction. The scale is 103.7 pixels per unit, so rounding to
// whole pixels could shift a point by about 0.005 units, far beyond the tolerance.
TEST(Letterbox, WorldToPixelsAndBackIsTheSamePoint) {
    Letterbox box(1919, 1037); // odd sizes, fractional scale
    for (Vec2 world : {Vec2{0, 0}, Vec2{-8, 4.5}, Vec2{8.7, -4.9}, Vec2{1.234, 0.5}}) {
        Vec2 pixel = box.pixelOf(world);
        auto back = box.worldAt(pixel.x, pixel.y);
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(back->x, world.x, 1e-9);
        EXPECT_NEAR(back->y, world.y, 1e-9);
    }
}

// The boxes are given by centre and size and share the edge x = 0. Rounding position and width
// separately could open a gap or an overlap of one pixel there.
TEST(Letterbox, BoxesThatTouchInTheWorldTouchOnScreen) {
    Letterbox box(1000, 563); // a scale that does not divide evenly
    PixelRect left = box.rectOf({{-0.35, 0.2}, {0.7, 1.3}});
    PixelRect right = box.rectOf({{0.35, 0.2}, {0.7, 1.3}});
    EXPECT_EQ(left.x + left.width, right.x);
    EXPECT_EQ(left.y, right.y);
    EXPECT_EQ(left.height, right.height);
}

TEST(Letterbox, AWholeViewBoxFillsTheViewport) {
    Letterbox box(1280, 1024);
    EXPECT_EQ(box.rectOf({{0, 0}, {160.0 / 9.0, 10}}), box.viewport());
}

} // namespace
