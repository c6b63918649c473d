#pragma once
#include "engine/Component.hpp"

#include <string>

namespace game {

// A duel marker: its position lives in a class-wide value that hits push; the marker takes
// it at creation from where the scene placed it, follows it on every physics step, and
// decides the duel when it touches its goal. Positions are along the marker's track (its
// parent), so the track may be drawn at any scale; a marker with no parent moves in world
// units.
class ProgressMarker : public engine::Component {
  public:
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Object& other) override;

    void MoveObject(); // a no-op for scene bindings

  protected:
    ProgressMarker(float& position, std::string goalTag, int resultScene)
        : position_(position), goalTag_(std::move(goalTag)), resultScene_(resultScene) {}

  private:
    float& position_;
    std::string goalTag_;
    int resultScene_;
};

} // namespace game
