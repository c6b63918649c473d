#pragma once
#include "app/services/adverts/HouseCreative.hpp"
#include "engine/Renderer.hpp"

#include <functional>

namespace app {

// The interstitial card over a dimmed screen, with a close control; while it shows it
// takes every press.
class InterstitialOverlay : public engine::Overlay {
  public:
    // Shows a card for `owner`, replacing one shown for another owner without its callback.
    void show(const void* owner, const HouseCreative& creative, std::function<void()> closed);
    // Takes the card away without telling anyone, if `owner` is showing it.
    void hide(const void* owner);
    void close(); // the player closed it: calls the closed callback

    bool visible() const override { return owner_ != nullptr; }
    void draw(engine::Canvas& canvas, double realTime) override;
    bool pointerPressed(engine::Vec2 world) override;
    // Return, Space or Escape closes it, as its close control does.
    bool keyPressed(engine::OverlayKey key) override;

  private:
    const void* owner_ = nullptr;
    HouseCreative creative_;
    std::function<void()> closed_;
};

} // namespace app
