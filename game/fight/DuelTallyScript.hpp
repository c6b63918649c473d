#pragma once
#include "engine/Component.hpp"

namespace game {

// How far each duel marker has come towards its goal, as a share of the way from where
// the duel started, kept for the result screen that says who won and by how much.
class DuelTallyScript : public engine::Component {
  public:
    engine::Object* PlayerMarker = nullptr;
    engine::Object* PlayerGoal = nullptr;
    engine::Object* OpponentMarker = nullptr;
    engine::Object* OpponentGoal = nullptr;

    // Of the last duel, 0 to 1; a negative share: no duel was played since the launch.
    static inline double PlayerShare = -1;
    static inline double OpponentShare = -1;

    void Awake() override;
    void FixedUpdate() override;

  private:
    static double gap(const engine::Object* marker, const engine::Object* goal);
    double playerWay_ = 0;
    double opponentWay_ = 0;
};

} // namespace game
