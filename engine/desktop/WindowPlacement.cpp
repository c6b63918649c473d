#include "engine/desktop/WindowPlacement.hpp"

#include <algorithm>
#include <tuple>

namespace engine::desktop {

namespace {

constexpr int smallestWidth = 320;
constexpr int smallestHeight = 180;

std::string sizeText(int width, int height) {
    std::string text = std::to_string(width);
    text += "x";
    text += std::to_string(height);
    return text;
}

// The first window's size on a display: two thirds of its width at the game's 16:9,
// within the usable area, and never smaller than the size asked for.
std::pair<int, int> sizeFromDisplay(const ScreenArea& usable, int leastWidth, int leastHeight) {
    int width = std::max(usable.width * 2 / 3, leastWidth);
    int height = std::max(width * 9 / 16, leastHeight);
    if (width > usable.width || height > usable.height) {
        // Too large for the usable area: the largest 16:9 that fits.
        width = std::min(usable.width, usable.height * 16 / 9);
        height = width * 9 / 16;
    }
    return {std::max(width, smallestWidth), std::max(height, smallestHeight)};
}

// Whether a good part of the window's top edge, where its title bar is, is on a display.
bool topOnSomeDisplay(int x, int y, int width, const std::vector<DisplayArea>& displays) {
    for (const DisplayArea& display : displays) {
        const ScreenArea& area = display.bounds;
        int left = std::max(x, area.x);
        int right = std::min(x + width, area.x + area.width);
        bool topInside = y >= area.y && y + 40 <= area.y + area.height;
        if (topInside && right - left >= 100) {
            return true;
        }
    }
    return false;
}

} // namespace

Placement placeWindow(const PlacementAsked& asked, const std::vector<DisplayArea>& displays) {
    Placement placed{std::max(asked.width, smallestWidth), std::max(asked.height, smallestHeight),
                     asked.position, asked.display, ""};
    if (displays.empty()) {
        placed.display = std::max(asked.display, 0);
        return placed;
    }
    if (asked.display < 0 || asked.display >= static_cast<int>(displays.size())) {
        placed.display = 0;
        placed.position.reset();
        placed.note = std::string("display ") + std::to_string(asked.display);
        placed.note += " is gone; the window opens on the first display";
    }
    const DisplayArea& display = displays[placed.display];
    const ScreenArea& usable = display.usable;
    if (asked.sizeFromDisplay) {
        std::tie(placed.width, placed.height) =
            sizeFromDisplay(usable, placed.width, placed.height);
        placed.position.reset();
        return placed;
    }
    // A window larger than the usable area, or as large as the whole display (what a
    // fullscreen switch can leave behind), is no size the player chose.
    bool tooLarge = placed.width > usable.width || placed.height > usable.height;
    bool wholeDisplay =
        placed.width >= display.bounds.width && placed.height >= display.bounds.height;
    if (tooLarge || wholeDisplay) {
        auto [width, height] = sizeFromDisplay(usable, smallestWidth, smallestHeight);
        placed.note = std::string("the window asked for (");
        placed.note += sizeText(placed.width, placed.height);
        placed.note += ") does not fit the display (";
        placed.note += sizeText(usable.width, usable.height);
        placed.note += " usable); it opens at ";
        placed.note += sizeText(width, height);
        placed.width = width;
        placed.height = height;
        placed.position.reset();
        return placed;
    }
    if (placed.position && !topOnSomeDisplay(placed.position->first, placed.position->second,
                                             placed.width, displays)) {
        placed.note = std::string("the place the window was left at (");
        placed.note += std::to_string(placed.position->first);
        placed.note += ", ";
        placed.note += std::to_string(placed.position->second);
        placed.note += ") is on no display; it opens centred";
        placed.position.reset();
    }
    return placed;
}

} // namespace engine::desktop
