#pragma once
// The game's window and its SDL renderer. Asks for an accelerated renderer synced to the
// display, and falls back to one without vsync, then to software, as drivers refuse
// (SDL's offscreen and dummy drivers have only software).
#include <memory>
#include <optional>
#include <string>
#include <utility>

struct SDL_Window;
struct SDL_Renderer;

namespace engine::desktop {

struct WindowOptions {
    std::string title;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool maximised = false;
    bool vsync = true;
    // Where the window's client area stood when it was last left; centred on `display`
    // when not known or no longer on any display.
    std::optional<std::pair<int, int>> position;
    int display = 0;
    // No size was left or given: the display decides (WindowPlacement.hpp).
    bool sizeFromDisplay = false;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

class DesktopWindow {
  public:
    // Needs SDL's video subsystem. Null with `error` set when no window can be made. What
    // was asked is placed on the displays there are (placeWindow), and `note` says what
    // of it was not followed.
    static std::unique_ptr<DesktopWindow> open(const WindowOptions& options, std::string& error,
                                               std::string& note);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    // Returns whether the driver did it.
    bool setVsync(bool on);

    PixelSize pixelSize() const;  // what is drawn into: more than the window size on HiDPI
    PixelSize windowSize() const; // the units of mouse positions
    bool fullscreen() const;
    void setFullscreen(bool fullscreen);
    bool minimised() const;
    bool maximised() const;
    std::pair<int, int> position() const; // of the client area, as SDL gives it
    // Where the client area was asked to stand at opening, when it was.
    const std::optional<std::pair<int, int>>& askedPosition() const { return askedPosition_; }
    // Moves the client area there (SDL allows for the window manager's frame).
    void moveTo(std::pair<int, int> position);
    int display() const;
    PixelSize displaySize() const; // the whole display the window is on

  private:
    DesktopWindow(SDL_Window* window, SDL_Renderer* renderer);
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool vsync_ = false;
    std::optional<std::pair<int, int>> askedPosition_;
};

} // namespace engine::desktop
