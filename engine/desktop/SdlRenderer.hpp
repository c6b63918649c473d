#pragma once
// Draws scenes and overlays into an off-screen frame the size of the window's pixels,
// letterboxed to the 16:9 view; `present` shows that frame. Keeping the frame apart
// from the window lets a screenshot read exactly what was drawn, before or after present.
#include "engine/Renderer.hpp"
#include "engine/desktop/DesktopWindow.hpp"
#include "engine/desktop/Letterbox.hpp"
#include "engine/desktop/SpriteCache.hpp"
#include "engine/desktop/TextCache.hpp"

#include <memory>
#include <string>

struct SDL_Texture;

namespace engine {
class Log;
}

namespace engine::desktop {

class DesktopWindow;

class SdlRenderer : public Renderer, public Canvas {
  public:
    SdlRenderer(DesktopWindow& window, const std::string& contentDir, const std::string& fontPath,
                Log& log);
    ~SdlRenderer() override;

    // Renderer
    void draw(const Scene& scene, const std::vector<Overlay*>& overlays) override;
    bool screenshot(const std::string& path) override; // the view, without the bars

    // Canvas, in world units
    void fillRect(const Box& box, Color color) override;
    void drawSprite(const std::string& sprite, const Box& box, Color tint) override;
    void drawText(const std::string& text, Vec2 at, double size, TextAlign align,
                  Color color) override;

    void present();
    void setRealTime(double seconds) { realTime_ = seconds; } // the clock overlays animate by
    const Letterbox& letterbox() const { return letterbox_; }
    bool hasFrame() const { return drawn_; }

  private:
    bool prepareFrame();

    DesktopWindow& window_;
    Log& log_;
    SpriteCache sprites_;
    TextCache texts_;
    SDL_Texture* frame_ = nullptr;
    PixelSize frameSize_;
    Letterbox letterbox_;
    double realTime_ = 0;
    bool drawn_ = false;
};

} // namespace engine::desktop
