#pragma once
// The "Watch the run" control over the result screens: a press of it asks to watch the
// run that just ended, which the windowed run then plays in its window. The focus ring
// visits it with the screen's buttons (FocusRing::addSpotsOf), so keys and a controller
// reach it too.
#include "engine/Renderer.hpp"

#include <functional>

namespace app {

class WatchOffer : public engine::Overlay {
  public:
    static constexpr const char* label = "WATCH THE RUN";
    // `shown`: whether the control shows now (a result screen, with a run kept).
    explicit WatchOffer(std::function<bool()> shown) : shown_(std::move(shown)) {}

    // Whether the player asked since the last call.
    bool takeRequest() {
        bool asked = asked_;
        asked_ = false;
        return asked;
    }

    bool visible() const override { return shown_(); }
    void draw(engine::Canvas& canvas, double realTime) override;
    bool pointerPressed(engine::Vec2 world) override;
    std::vector<engine::FocusSpot> focusSpots() const override { return {{0, area}}; }
    void pressSpot(int) override { asked_ = true; }

    // Bottom left, clear of the result screens' own controls and the crystal chest.
    static constexpr engine::Box area{{-6.55, -4.05}, {3.3, 0.8}};

  private:
    std::function<bool()> shown_;
    bool asked_ = false;
};

} // namespace app
