#pragma once
// A line over the game for a few seconds, low in the middle, answering a key that did
// nothing (the fullscreen key where the player's settings file sets the window).
#include "engine/Renderer.hpp"

#include <string>

namespace app {

class PassingNotice : public engine::Overlay {
  public:
    static constexpr double shownSeconds = 3;

    void show(std::string text);
    void update(double realSeconds);
    const std::string& text() const { return text_; }

    bool visible() const override { return !text_.empty(); }
    void draw(engine::Canvas& canvas, double realTime) override;

  private:
    std::string text_;
    double left_ = 0;
};

} // namespace app
