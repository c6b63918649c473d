#pragma once
// Shows an address the system could not open, so the player can type it in by hand.
// A click anywhere, or a few seconds, closes it.
#include "engine/Renderer.hpp"

#include <string>

namespace app {

class AddressNotice : public engine::Overlay {
  public:
    static constexpr double shownSeconds = 10;

    void show(std::string address);
    void update(double realSeconds);

    bool visible() const override { return left_ > 0; }
    void draw(engine::Canvas& canvas, double realTime) override;
    bool pointerPressed(engine::Vec2 world) override;

  private:
    std::string address_;
    double left_ = 0;
};

} // namespace app
