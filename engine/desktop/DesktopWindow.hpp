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
    bool vsync = true;
    // Where the window stood when it was last left; centred on `display` when not known
    // or no longer on any display.
    std::optional<std::pair<int, int>> position;
    int display = 0;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

class DesktopWindow {
  public:
    // Needs SDL's video subsystem. Null with `error` set when no window can be made. A
    // size larger than the display is made to fit, and `note` says so.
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
    std::pair<int, int> position() const;
    int display() const;
    PixelSize displaySize() const; // the whole display the window is on

  private:
    DesktopWindow(SDL_Window* window, SDL_Renderer* renderer);
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool vsync_ = false;
};

} // namespace engine::desktop
