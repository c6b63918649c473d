// The advert banner stays on the screen from scene to scene along the top edge: nothing the
// player reads (a score, a counter, a title, the duel's progress) may sit under it.
#include "../play/PlayCourse.hpp"
#include "app/services/adverts/AdvertLayout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// A generous box for a line of text: glyphs are about 0.6 of the line's height wide.
engine::Box textBox(const engine::Object& object) {
    const engine::Text& text = *object.text;
    double width = 0.62 * text.size * static_cast<double>(text.value.size());
    if (text.width > 0) {
        width = std::min(width, text.width); // drawn smaller, or on two lines, to fit its room
    }
    engine::Vec2 center = object.worldPosition();
    if (text.align == engine::TextAlign::Left) {
        center.x += width / 2;
    } else if (text.align == engine::TextAlign::Right) {
        center.x -= width / 2;
    }
    return {center, {width, text.size}};
}

bool overlaps(const engine::Box& a, const engine::Box& b) {
    return std::abs(a.center.x - b.center.x) * 2 < a.size.x + b.size.x &&
           std::abs(a.center.y - b.center.y) * 2 < a.size.y + b.size.y;
}

bool within(const engine::Object& object, const engine::Object& ancestor) {
    for (const engine::Object* at = &object; at != nullptr; at = at->parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

// What is under `cover` (the banner, or an offer card `card` when given): shown texts, and
// the duel's progress rails and markers.
std::vector<std::string> underTheBanner(const support::World& world, const engine::Box& cover,
                                        const engine::Object* card = nullptr) {
    std::vector<std::string> found;
    for (const auto& object : world.engine->scene().objects()) {
        if (!object->activeInHierarchy() || (card != nullptr && within(*object, *card))) {
            continue;
        }
        const bool readable =
            object->text && !object->text->value.empty() && object->text->color.a > 0.05f;
        const bool progress = object->sprite.rfind("marker_", 0) == 0;
        if (readable && overlaps(textBox(*object), cover)) {
            found.push_back(object->name() + " \"" + object->text->value + "\"");
        } else if (progress && overlaps(object->worldBounds(), cover)) {
            found.push_back(object->name());
        }
    }
    return found;
}

struct ScreenCase {
    const char* name;
    std::function<void(support::World&)> open;
};

void menu(support::World& world) {
    world.start(1);
    world.frames(3);
}

void course(support::World& world, const char* name) {
    playcourse::startCourse(world, playcourse::course(name));
    world.frames(30);
}

class BannerClearance : public testing::TestWithParam<ScreenCase> {};

TEST_P(BannerClearance, NothingToReadSitsUnderTheBanner) {
    support::World world;
    GetParam().open(world);
    const std::vector<std::string> found = underTheBanner(world, app::advert_layout::banner);
    EXPECT_TRUE(found.empty()) << GetParam().name << ": " << testing::PrintToString(found);
    // the play scene's offer to visit the shop, where it is offered at all
    if (engine::Object* card = world.find("GetMore"); card != nullptr && world.sceneIndex() == 2) {
        card->setActive(true);
        const std::vector<std::string> underCard = underTheBanner(world, card->worldBounds(), card);
        EXPECT_TRUE(underCard.empty())
            << GetParam().name << ", the shop offer: " << testing::PrintToString(underCard);
    }
    // a result screen's offer of a video, which its advert decision may open
    if (engine::Object* panel = world.find("AdPanel"); panel != nullptr) {
        panel->setActive(true);
        const std::vector<std::string> underPanel =
            underTheBanner(world, panel->worldBounds(), panel);
        EXPECT_TRUE(underPanel.empty())
            << GetParam().name << ", the video offer: " << testing::PrintToString(underPanel);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BannerClearance,
    testing::Values(
        ScreenCase{"Menu", menu},
        ScreenCase{"HowToPlay",
                   [](support::World& world) {
                       menu(world);
                       EXPECT_TRUE(world.click("RulesButton"));
                       world.frames(2);
                   }},
        ScreenCase{"Shop",
                   [](support::World& world) {
                       menu(world);
                       EXPECT_TRUE(world.click("ShopButton"));
                       world.frames(2);
                   }},
        ScreenCase{"Levels",
                   [](support::World& world) {
                       menu(world);
                       EXPECT_TRUE(world.click("PlayButton"));
                       EXPECT_TRUE(world.click("LabWorldButton"));
                       world.frames(2);
                   }},
        ScreenCase{"Lab1", [](support::World& world) { course(world, "Lab1"); }},
        ScreenCase{"Survival", [](support::World& world) { course(world, "Survival"); }},
        ScreenCase{"FightLab", [](support::World& world) { course(world, "FightLab"); }},
        ScreenCase{"FightCave", [](support::World& world) { course(world, "FightCave"); }},
        ScreenCase{"Win",
                   [](support::World& world) {
                       course(world, "Lab1");
                       world.engine->requestLoad(3);
                       world.frames(90);
                   }},
        ScreenCase{"GameOver",
                   [](support::World& world) {
                       course(world, "Lab1");
                       world.engine->requestLoad(4);
                       world.frames(90);
                   }},
        // the duel's result line is the longest text of the result screens
        ScreenCase{"DuelWon",
                   [](support::World& world) {
                       course(world, "FightTrain");
                       world.engine->requestLoad(3);
                       world.frames(90);
                   }},
        ScreenCase{"DuelLost",
                   [](support::World& world) {
                       course(world, "FightCave");
                       world.engine->requestLoad(4);
                       world.frames(90);
                       EXPECT_TRUE(world.click("TipButton"));
                       world.frames(2);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
