#pragma once
// Where and how large the window opens, from what was asked (the size and place it was
// last left at, or the first start's size) and the displays there are now. Plain
// arithmetic, so each case can be checked without a display.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::desktop {

struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A display: its whole area, and the part of it windows may use (no panels).
struct DisplayArea {
    ScreenArea bounds;
    ScreenArea usable;
};

struct PlacementAsked {
    int width = 0;
    int height = 0;
    std::optional<std::pair<int, int>> position; // the client area's top left
    int display = 0;
    // No size was left or given: the display decides, the asked size being the least.
    bool sizeFromDisplay = false;
};

struct Placement {
    int width = 0;
    int height = 0;
    std::optional<std::pair<int, int>> position; // none: centred on `display`
    int display = 0;
    std::string note; // why what was asked was not followed, for the log
};

// With no display known (a driver that makes one up) the window opens as asked.
Placement placeWindow(const PlacementAsked& asked, const std::vector<DisplayArea>& displays);

} // namespace engine::desktop
