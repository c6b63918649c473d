#pragma once
#include "game/core/CommonClips.hpp"
#include "game/results/ResultScreen.hpp"

namespace game {

// The game-over screen: the fail sound, "GameOverText" held at "1", an image kept back
// until a control asks for it, and the advert decision.
class GameOverScript : public ResultScreen, public CommonClips<GameOverScript> {
  public:
    engine::Object* HideImage = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ClearText();
};

} // namespace game
