#pragma once
// The strip over a replay being watched: that it is a replay, its speed or pause, the
// time into the run, and the keys that work it.
#include "engine/Renderer.hpp"

#include <string>

namespace app {

class ReplayBanner : public engine::Overlay {
  public:
    void show(int speed, bool paused, long frame, long frames, bool over);
    const std::string& text() const { return text_; }

    bool visible() const override { return true; }
    void draw(engine::Canvas& canvas, double realTime) override;

  private:
    std::string text_;
};

} // namespace app
