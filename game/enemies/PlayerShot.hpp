#pragma once
#include "engine/Animation.hpp"
#include "engine/Component.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
template <class T> class ClassBuilder;
}

namespace game {

// One of the player's shots. A shot is an animation: its fire state carries it out from the
// rider for half a second, then its idle state parks it again. The Right key fires it every
// frame it is held, and every frame it takes the look of the costume worn.
class PlayerShot : public engine::Component {
  public:
    using Sprite = std::string PlayerShot::*;

    engine::Object* PlayerText = nullptr;
    engine::Animator* FireAnim = nullptr;
    engine::Object* MoveObject2 = nullptr;
    std::string FLab2, FRock, FHood, FFireP, FCave1, FCave2, FSnow1, FLab1, FPlayer1;

    // What sets one shot apart from the others.
    struct Kind {
        std::string_view fireState;
        std::string_view idleState;
        std::vector<std::string_view> firingCostumes; // empty: it fires with every costume
        std::vector<std::pair<std::string_view, Sprite>> looks; // costume -> its look here
    };

    void Update() override;
    void FireStop();

    // What every shot class registers: FireStop, and a sprite field for each look its kind
    // can take, named as the scenes spell it.
    static void describe(engine::ClassBuilder<PlayerShot>& c, const Kind& kind);

  protected:
    explicit PlayerShot(const Kind& kind) : kind_(kind) {}

    void awakeShot(); // the creation steps every shot shares
    void show();      // the shot's show operation

  private:
    bool firesWith(std::string_view costume) const;
    Sprite lookFor(std::string_view costume) const;

    const Kind& kind_;
};

} // namespace game
