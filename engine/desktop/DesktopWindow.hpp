#pragma once
// The game's window and its SDL renderer. Asks for an accelerated renderer synced to the
// display, and falls back to one without vsync, then to software, as drivers refuse
// (SDL's offscreen and dummy drivers have only software).
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine::desktop {

struct WindowOptions {
    std::string title;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

class DesktopWindow {
  public:
    // Needs SDL's video subsystem. Null with `error` set when no window can be made.
    static std::unique_ptr<DesktopWindow> open(const WindowOptions& options, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    const std::string& rendererName() const { return rendererName_; }

    PixelSize pixelSize() const;  // what is drawn into: more than the window size on HiDPI
    PixelSize windowSize() const; // the units of mouse positions
    bool fullscreen() const;
    void setFullscreen(bool fullscreen);
    bool minimised() const;

  private:
    DesktopWindow(SDL_Window* window, SDL_Renderer* renderer);
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool vsync_ = false;
    std::string rendererName_;
};

} // namespace engine::desktop
