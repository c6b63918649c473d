#pragma once
// Draws scenes and overlays straight into the window, letterboxed to the 16:9 view;
// `present` shows the frame. A frame is first listed (see DrawList): when the list is
// the one on screen already, nothing is drawn or presented; otherwise what is off the
// view, or under an opaque sprite that covers the whole view, is left out. A screenshot
// reads the window's back buffer before it is presented, drawing the list again when
// the back buffer no longer holds it. Unless told to wait, a frame whose sprites are not
// ready yet is not drawn: the picture before it stays a frame or two longer.
#include "engine/DrawList.hpp"
#include "engine/FlashSoftener.hpp"
#include "engine/Letterbox.hpp"
#include "engine/Renderer.hpp"
#include "engine/desktop/DesktopWindow.hpp"
#include "engine/desktop/SpriteCache.hpp"
#include "engine/desktop/TextCache.hpp"

#include <memory>
#include <string>

namespace engine {
class Log;
}

namespace engine::desktop {

class DesktopWindow;

// What the last drawn frame held, for measuring the renderer against a bare program.
struct DrawStats {
    int sprites = 0;
    int texts = 0;
    long long pixels = 0;                        // the area of what was drawn, overdraw counted
    long long textureBytes = 0;                  // every texture kept, sprites and texts
    int textsLeftOut = 0;                        // spare texts with no room to be read in
    std::vector<std::string> textsPastTheirRoom; // as drawn, in the running language
};

struct RendererOptions {
    std::string contentDir;
    std::string fontPath;
    std::string pixelCacheFolder; // rasterised sprites kept between runs; empty keeps none
    bool leaveOutHidden = true;   // false draws everything, for comparing pictures
    // A window keeps its last picture while a new frame's sprites are prepared on worker
    // threads, so that no frame waits for them; a scripted run waits, and every frame
    // it draws is the frame it asked for.
    bool waitForSprites = true;
};

class SdlRenderer : public Renderer, public Canvas {
  public:
    // `sprites` may have begun preparing the first frame's sprites before the window
    // opened; without it the renderer makes its own.
    SdlRenderer(DesktopWindow& window, const RendererOptions& options, Log& log,
                std::unique_ptr<SpriteCache> sprites = nullptr);
    // A sprite cache as the renderer would make it, not yet drawing into any window.
    static std::unique_ptr<SpriteCache> spriteCacheFor(const RendererOptions& options, Log& log);
    ~SdlRenderer() override;

    // Renderer
    void draw(const Scene& scene, const std::vector<Overlay*>& overlays) override;
    bool screenshot(const std::string& path) override; // the view, without the bars

    // Canvas, in world units, drawing at once into the window
    void fillRect(const Box& box, Color color) override;
    void drawSprite(const std::string& sprite, const Box& box, Color tint) override;
    void drawText(const std::string& text, Vec2 at, double size, TextAlign align,
                  Color color) override;
    void drawTextWithin(const std::string& text, Vec2 at, double size, TextAlign align, Color color,
                        TextRoom room) override;

    // Shows the frame drawn since the last present; false when there was none to show.
    bool present();
    // What is on screen is lost (the window was exposed or resized): draw it again.
    void invalidate() { stale_ = true; }
    // The accessibility switches: threats outlined, full-screen flashes softened.
    void setStyle(DrawStyle style) { style_ = std::move(style); }
    void setReducedFlashing(bool on) {
        reducedFlashing_ = on;
        softener_.forget();
    }
    void setRealTime(double seconds) { realTime_ = seconds; } // the clock overlays animate by
    const Letterbox& letterbox() const { return letterbox_; }
    std::size_t framesPainted() const { return painted_; }
    // Frames not drawn because a sprite of theirs was still being prepared.
    std::size_t framesHeldForSprites() const { return held_; }
    const DrawStats& lastFrame() const { return stats_; }
    int sceneOnScreen() const { return paintedSceneIndex_; } // -1 before the first picture
    std::size_t spritesRasterised() const { return sprites_->rasterised(); }
    std::size_t spritesPreparing() const { return sprites_->preparing(); } // queued or in work
    // The picture last drawn shows a sprite stretched from another size.
    bool showsStandIns() const { return standIns_; }
    // Bytes of sprite pixels uploaded into textures since the start.
    long long spriteBytesUploaded() const { return sprites_->uploadedBytes(); }

  private:
    bool prepareFrame();
    void paint();
    // The first command that is drawn: the last one that hides everything before it.
    std::size_t firstSeenCommand();
    // Whether every sprite the listed frame shows is ready; those that are not are
    // being prepared from now on.
    bool spritesReady();
    // Asks the workers, while idle, for what the scene may show later, at its size.
    void prepareWhatItMayShow(const Scene& scene);
    // A window draws a sprite made at another size, stretched, while its own size is
    // prepared; a scripted run waits for each sprite at its size, so its pictures are exact.
    bool nearSizeWillDo() const { return !waitForSprites_ && nearSizeAllowed_; }

    DesktopWindow& window_;
    Log& log_;
    bool leaveOutHidden_;
    DrawStyle style_;
    bool reducedFlashing_ = false;
    FlashSoftener softener_;
    bool waitForSprites_;
    bool nearSizeAllowed_ = true; // HOVERBOARD_NEAR_SIZE=0 holds the frame instead, to compare
    std::unique_ptr<SpriteCache> sprites_;
    TextCache texts_;
    DrawList listing_;  // the frame being listed
    DrawList onScreen_; // the frame last drawn
    DrawList soon_;     // the sprites the scene will show soon
    PixelSize frameSize_;
    Letterbox letterbox_;
    const Scene* paintedScene_ = nullptr; // the scene of the frame on screen
    int paintedSceneIndex_ = -1;
    double realTime_ = 0;
    bool drawn_ = false;      // a frame has been listed and drawn
    bool backBuffer_ = false; // the window's back buffer holds the frame on screen
    bool unshown_ = false;    // drawn but not yet presented
    bool stale_ = false;      // what is on screen must be drawn again
    bool standIns_ = false;   // it shows a sprite stretched from another size
    std::size_t painted_ = 0;
    std::size_t held_ = 0;
    std::size_t reserveAsked_ = 0;     // of the scene's sprites it may show
    long long uploadedBeforeDraw_ = 0; // SpriteCache::uploadedBytes when the frame began
    DrawStats stats_;
};

} // namespace engine::desktop
