// A frame's list is compared with the one on screen to leave a still screen alone: a list
// whose storage is used again must equal one made afresh, whatever its commands held the
// frame before.
#include "engine/DrawList.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Box;
using engine::Color;
using engine::DrawList;
using engine::TextAlign;
using engine::TextRoom;

const Box box{{1, 2}, {3, 4}};
const Color white{1, 1, 1, 1};

// What can stand at an index one frame and be replaced by another command the next.
const std::function<void(DrawList&)> commands[] = {
    [](DrawList& list) { list.fillRect(box, white); },
    [](DrawList& list) { list.drawSprite("gem", box, white); },
    [](DrawList& list) {
        list.drawText("Play", {1, 2}, 0.5, TextAlign::Left, white);
    },
    [](DrawList& list) {
        list.drawTextWithin("Shop", {1, 2}, 0.5, TextAlign::Right, white, TextRoom{2, true});
    },
};

TEST(DrawList, AListUsedAgainEqualsOneMadeAfresh) {
    for (const auto& before : commands) {
        for (const auto& after : commands) {
            DrawList reused;
            before(reused);
            reused.clear();
            after(reused);
            DrawList fresh;
            after(fresh);
            EXPECT_TRUE(reused == fresh) << "a command listed over another keeps nothing of it";
        }
    }
}

} // namespace
