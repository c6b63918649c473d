#pragma once
#include "app/services/adverts/HouseCreative.hpp"
#include "engine/Renderer.hpp"

#include <functional>

namespace app {

// A full-screen house video: it plays for a few seconds with a count-down, and its close
// control ends it at any time.
class VideoOverlay : public engine::Overlay {
  public:
    explicit VideoOverlay(double seconds) : seconds_(seconds) {}

    // Starts a video; one still playing is closed first. `rewarded` changes the words.
    void play(const HouseCreative& creative, bool rewarded, std::function<void()> closed);
    void advance(double realSeconds);
    void close();        // calls the closed callback of the video playing, if any
    void rewardEarned(); // the game paid the reward of the rewarded video playing

    bool visible() const override { return playing_; }
    void draw(engine::Canvas& canvas, double realTime) override;
    bool pointerPressed(engine::Vec2 world) override;
    // Return, Space or Escape closes it, as its close control does.
    bool keyPressed(engine::OverlayKey key) override;

    double secondsLeft() const;
    bool finished() const { return playing_ && secondsLeft() <= 0; }
    bool earned() const { return earned_; }

  private:
    double seconds_;
    double elapsed_ = 0;
    bool playing_ = false;
    bool rewarded_ = false;
    bool earned_ = false;
    HouseCreative creative_;
    std::function<void()> closed_;
};

} // namespace app
