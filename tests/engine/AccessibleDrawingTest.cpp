// The accessibility switches change only the picture. Reduced flashing lets a sprite that
// covers the view change its tint no faster than a gentle rate, from the moment the game
// changes it; high contrast frames the objects of the threat tags.
#include "engine/DrawList.hpp"
#include "engine/FlashSoftener.hpp"
#include "engine/Renderer.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Box;
using engine::Color;
using engine::DrawCommand;
using engine::DrawList;

const Box background{{3, 0}, {35.6, 10}};
const Box enemy{{2, -1}, {1, 1}};

DrawList frame(Color backgroundTint, Box backgroundAt = background) {
    DrawList list;
    list.drawSprite("bg_lab", backgroundAt, backgroundTint);
    list.drawSprite("enemy", enemy, {1, 1, 1, 1});
    list.drawText("3", {0, 4}, 0.4, engine::TextAlign::Center, {1, 1, 1, 1});
    return list;
}

TEST(ReducedFlashing, ACoveringSpriteMovesTowardsItsNewTintGentlyFromTheSameMoment) {
    engine::FlashSoftener softener;
    DrawList dark = frame({0.2, 0.2, 0.2, 1});
    softener.soften(dark, 0.0);
    EXPECT_EQ(dark.commands()[0].color, (Color{0.2, 0.2, 0.2, 1})); // what it had: no change

    double most = engine::FlashSoftener::mostChangePerSecond / 60;
    double shown = 0.2;
    for (int step = 1; step <= 18; ++step) { // the flash's 0.3 s of white, while it scrolls
        DrawList white = frame({1, 1, 1, 1}, Box{{3 - 0.1 * step, 0}, background.size});
        softener.soften(white, step / 60.0);
        double now = white.commands()[0].color.r;
        EXPECT_GT(now, shown) << "the change starts at once, frame " << step;
        EXPECT_LE(now - shown, most + 1e-9) << "frame " << step;
        shown = now;
        EXPECT_EQ(white.commands()[1].color, (Color{1, 1, 1, 1})) << "a small sprite is left alone";
    }
    EXPECT_LT(shown, 0.2 + 0.3 * engine::FlashSoftener::mostChangePerSecond + 1e-9);
    DrawList back = frame({0.2, 0.2, 0.2, 1});
    softener.soften(back, 19 / 60.0);
    EXPECT_NEAR(back.commands()[0].color.r, shown - most, 1e-9); // and turns back at once
}

TEST(ReducedFlashing, ACoverThatAppearsShowsAtOnce) {
    engine::FlashSoftener softener;
    DrawList menu;
    menu.drawSprite("menu_background", {{0, 0}, {17.8, 10}}, {1, 1, 1, 1});
    softener.soften(menu, 0.0);
    DrawList shop = menu;
    shop.drawSprite("shop_background", {{0, 0}, {17.8, 10}}, {0.5, 0.5, 1, 1});
    softener.soften(shop, 1 / 60.0);
    EXPECT_EQ(shop.commands()[1].color, (Color{0.5, 0.5, 1, 1}));
}

constexpr const char* threats = R"({ "objects": [
  { "name": "Spike", "tag": "Enemy", "sprite": "spike_ice", "position": [1, 0], "size": [1, 2] },
  { "name": "Gem", "tag": "Cryst", "sprite": "crystal_gem", "position": [-1, 0], "size": [1, 1] }
] })";

TEST(HighContrast, ThreatsAndOnlyThreatsGetABrightFrameInsideTheirBounds) {
    support::World world;
    world.useScene(0, threats);
    world.start(0);
    engine::DrawStyle style;
    style.outlinedTags = {"Enemy"};
    DrawList plain;
    engine::drawScene(world.engine->scene(), plain);
    DrawList outlined;
    engine::drawScene(world.engine->scene(), outlined, &style);
    ASSERT_EQ(plain.commands().size(), 2u);
    ASSERT_EQ(outlined.commands().size(), 10u);
    EXPECT_EQ(outlined.commands()[0].name, "spike_ice");
    for (std::size_t bar = 1; bar <= 8; ++bar) { // a dark frame, and the bright one on it
        const DrawCommand& command = outlined.commands()[bar];
        EXPECT_EQ(command.kind, DrawCommand::Kind::Fill);
        EXPECT_EQ(command.color, bar <= 4 ? style.outlineShade : style.outline);
        EXPECT_TRUE(Box({{1, 0}, {1.001, 2.001}}).contains(command.box.center));
    }
    EXPECT_EQ(outlined.commands()[9].name, "crystal_gem");
}

} // namespace
