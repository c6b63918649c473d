#pragma once
// Tells the player, over the game, when progress is not being saved and when it is again,
// and asks the store to try again while it waits.
#include "engine/Renderer.hpp"

#include <string>

namespace engine {
class Store;
}

namespace app {

class StoreNotice : public engine::Overlay {
  public:
    static constexpr double againSeconds = 4; // how long "saved again" stays up
    static constexpr const char* savedAgain = "Progress is being saved again";

    explicit StoreNotice(engine::Store& store);
    void update(double realSeconds);
    const std::string& text() const { return text_; }

    bool visible() const override { return !text_.empty(); }
    void draw(engine::Canvas& canvas, double realTime) override;

  private:
    engine::Store& store_;
    std::string text_;
    bool wasSaving_;
    double againLeft_ = 0;
};

} // namespace app
