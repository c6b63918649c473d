// Where the window opens, from what was left and the displays there are now: what was
// left is followed when it fits, and otherwise the display decides.
#include "engine/desktop/WindowPlacement.hpp"

#include <gtest/gtest.h>

namespace {

using engine::desktop::DisplayArea;
using engine::desktop::PlacementAsked;
using engine::desktop::placeWindow;
using Position = std::optional<std::pair<int, int>>;

// A table of remembered windows and connected displays is run through placeWindow, and the size,
// position, display and note that come back are compared with each row. Each DisplayArea holds the
// whole display first and then the part left usable by panels, both as x, y, width, height in one
// shared desktop space. An empty position means the old one is not followed.
const DisplayArea fullHd{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}};
// A panel of 40 pixels at the top of this one.
const DisplayArea largeWithPanel{{1920, 0, 3840, 2160}, {1920, 40, 3840, 2120}};
const DisplayArea laptop{{0, 0, 1366, 768}, {0, 0, 1366, 740}};

// Rows are filled by position, so a new field goes at the end or every row changes. Within asked
// come width, height, position, display index and a flag that is true in the first-window rows.
struct PlacementCase {
    const char* what;
    std::vector<DisplayArea> displays;
    PlacementAsked asked;
    int width;
    int height;
    Position position;
    int display;
    const char* note; // part of the note, "" for none
};

TEST(WindowPlacement, FollowsWhatWasLeftWhenItFitsAndTheDisplayOtherwise) {
    // The enlarged and fallback sizes agree with two thirds of the whole display: 3840 x 2160
    // gives 2560 x 1440, and 1920 x 1080 gives 1280 x 720. On the laptop that would be about 910 x
    // 512, so the settings' 1280 x 720 stands. A bad position costs only the position, while the
    // 900 x 500 size is kept.
    const PlacementCase cases[] = {
        {"a window as left",
         {fullHd},
         {900, 500, {{321, 200}}, 0, false},
         900,
         500,
         {{321, 200}},
         0,
         ""},
        {"the first window on a large screen",
         {largeWithPanel},
         {1280, 720, {}, 0, true},
         2560,
         1440,
         {},
         0,
         ""},
        {"the first window on a full HD screen",
         {fullHd},
         {1280, 720, {}, 0, true},
         1280,
         720,
         {},
         0,
         ""},
        {"the first window on a small screen keeps 16:9 inside it",
         {laptop},
         {1280, 720, {}, 0, true},
         1280,
         720,
         {},
         0,
         ""},
        {"the first window never below the settings' size",
         {fullHd},
         {1600, 900, {}, 0, true},
         1600,
         900,
         {},
         0,
         ""},
        {"larger than the usable area",
         {largeWithPanel},
         {3840, 2150, {{1920, 40}}, 0, false},
         2560,
         1440,
         {},
         0,
         "does not fit the display"},
        {"as large as the whole display, left by a fullscreen switch",
         {fullHd},
         {1920, 1080, {{0, 0}}, 0, false},
         1280,
         720,
         {},
         0,
         "does not fit the display"},
        {"off every display",
         {fullHd, largeWithPanel},
         {900, 500, {{9000, 100}}, 1, false},
         900,
         500,
         {},
         1,
         "is on no display"},
        {"its title bar above the display",
         {fullHd},
         {900, 500, {{300, -30}}, 0, false},
         900,
         500,
         {},
         0,
         "is on no display"},
        {"on the second display",
         {fullHd, largeWithPanel},
         {900, 500, {{2500, 300}}, 1, false},
         900,
         500,
         {{2500, 300}},
         1,
         ""},
        {"on a display that is gone",
         {fullHd},
         {900, 500, {{2500, 300}}, 1, false},
         900,
         500,
         {},
         0,
         "display 1 is gone"},
        {"no display known (a driver that makes one up)",
         {},
         {4000, 3000, {{5, 5}}, 0, true},
         4000,
         3000,
         {{5, 5}},
         0,
         ""},
    };
    for (const PlacementCase& c : cases) {
        auto placed = placeWindow(c.asked, c.displays);
        EXPECT_EQ(placed.width, c.width) << c.what;
        EXPECT_EQ(placed.height, c.height) << c.what;
        EXPECT_EQ(placed.position, c.position) << c.what;
        EXPECT_EQ(placed.display, c.display) << c.what;
        // Searching for an empty string succeeds in any text, so this line can't tell that a note
        // should be absent; the check below does.
        EXPECT_NE(placed.note.find(c.note), std::string::npos) << c.what << ": " << placed.note;
        if (std::string(c.note).empty()) {
            EXPECT_EQ(placed.note, "") << c.what;
        }
        // With no displays there is no usable area to index or compare with. Otherwise this limit
        // holds for every row, whatever size the row expects.
        if (!c.displays.empty()) {
            const auto& usable = c.displays[placed.display].usable;
            EXPECT_LE(placed.width, usable.width) << c.what;
            EXPECT_LE(placed.height, usable.height) << c.what;
        }
    }
}

} // namespace
