/*
 * Opens an SDL window on the displays that are present, finds a renderer for it, and keeps both
 * handles in one object that owns them. Placement, window and renderer are all settled in open,
 * which builds the object only once both handles exist, so the other methods use them without
 * checking. Those mostly ask SDL afresh on each call, because the user or the window manager can
 * change the window at any time. Only the vsync state and the asked position are remembered.
 */
#include "engine/desktop/DesktopWindow.hpp"
#include "engine/desktop/WindowPlacement.hpp"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace engine::desktop {

namespace {

constexpr int smallestWidth = 320;
constexpr int smallestHeight = 180;

// An area's place in the list is SDL's index for that display, since the display chosen from it
// goes back to SDL as a number. When SDL cannot count the displays the loop does not run and the
// list is empty.
std::vector<DisplayArea> displayAreas() {
    std::vector<DisplayArea> areas;
    int displays = SDL_GetNumVideoDisplays();
    for (int index = 0; index < displays; ++index) {
        SDL_Rect bounds;
        SDL_Rect usable;
        if (SDL_GetDisplayBounds(index, &bounds) != 0) {
            break; // the indices after it would no longer match SDL's
        }
        // The usable part leaves out such things as task bars; where SDL cannot tell it, or gives
        // an empty one, the whole display counts as usable.
        if (SDL_GetDisplayUsableBounds(index, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
            usable = bounds;
        }
        areas.push_back(
            {{bounds.x, bounds.y, bounds.w, bounds.h}, {usable.x, usable.y, usable.w, usable.h}});
    }
    return areas;
}

} // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowOptions& options, std::string& error,
                                                   std::string& note) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    if (options.maximised) {
        flags |= SDL_WINDOW_MAXIMIZED;
    }
    // SDL's offscreen and dummy drivers make up a display size: they draw at any size.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool realScreen = driver == nullptr ||
                      (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0);
    Placement placed = placeWindow(
        {options.width, options.height, options.position, options.display, options.sizeFromDisplay},
        realScreen ? displayAreas() : std::vector<DisplayArea>{});
    note = placed.note;
    int width = placed.width;
    int height = placed.height;
    // SDL packs the display's number into this special coordinate, so one value serves for both x
    // and y. It holds unless placeWindow gave a position.
    int x = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(placed.display));
    int y = x;
    if (placed.position) {
        x = placed.position->first;
        y = placed.position->second;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (window == nullptr) {
        error = "the window cannot be opened at " + std::to_string(width) + "x" +
                std::to_string(height) + ": " + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, smallestWidth, smallestHeight);

    // Asked for in all three attempts below, so that textures can be drawn into whichever renderer
    // is taken.
    const Uint32 target = SDL_RENDERER_TARGETTEXTURE;
    SDL_Renderer* renderer = nullptr;
    if (options.vsync) {
        renderer = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | target);
    }
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | target);
    }
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | target);
    }
    if (renderer == nullptr) {
        // SDL's message is read before the window is destroyed, as later SDL calls may replace it.
        // No object owns the window yet, so it has to be freed by hand here.
        error = std::string("no renderer can draw into the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> made(new DesktopWindow(window, renderer));
    made->askedPosition_ = placed.position;
    // What the renderer reports counts, not what was asked: the fallbacks may have given one
    // without vsync. If SDL cannot say, vsync_ stays false.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        made->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return made;
}

DesktopWindow::DesktopWindow(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer) {}

DesktopWindow::~DesktopWindow() {
    // The renderer draws into the window, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

PixelSize DesktopWindow::pixelSize() const {
    PixelSize size;
    // Without an output size the window size stands in, which is smaller than the real one on a
    // HiDPI display.
    if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) {
        SDL_GetWindowSize(window_, &size.width, &size.height);
    }
    return size;
}

PixelSize DesktopWindow::windowSize() const {
    PixelSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

// vsync_ changes only when SDL agrees, so after a refusal vsync() still tells the earlier state.
bool DesktopWindow::setVsync(bool on) {
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0) {
        return false;
    }
    vsync_ = on;
    return true;
}

bool DesktopWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) &
            (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void DesktopWindow::setFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool DesktopWindow::maximised() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
}

std::pair<int, int> DesktopWindow::position() const {
    std::pair<int, int> at{0, 0};
    SDL_GetWindowPosition(window_, &at.first, &at.second);
    return at;
}

void DesktopWindow::moveTo(std::pair<int, int> position) {
    SDL_SetWindowPosition(window_, position.first, position.second);
}

int DesktopWindow::display() const {
    // SDL answers -1 when it cannot tell; that becomes 0, the first display, so that callers can
    // use the result as an index.
    return std::max(SDL_GetWindowDisplayIndex(window_), 0);
}

PixelSize DesktopWindow::displaySize() const {
    // Stays 0 by 0 when SDL cannot give the bounds.
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_GetDisplayBounds(display(), &bounds);
    return {bounds.w, bounds.h};
}

bool DesktopWindow::minimised() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

} // namespace engine::desktop
