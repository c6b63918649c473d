/*
 * Runs the game-over screen on top of ResultScreen. Awake sets up sound, then advert settings,
 * then labels, and schedules the advert draw; Update only keeps the label at "1", and OnDestroy
 * releases the sounds.
 */
#include "game/results/GameOverScript.hpp"

#include "engine/ClipSet.hpp"

namespace game {

// One table serves loading, release and registration, so a new clip is added in one place.
const engine::ClipSet sounds{&GameOverScript::audioSrc,
                             {{&GameOverScript::Coins, "Coins"},
                              {&GameOverScript::Explosion, "Explosion"},
                              {&GameOverScript::Fail, "Fail"},
                              {&GameOverScript::Jump, "Jump"},
                              {&GameOverScript::Rocket, "Rocket"},
                              {&GameOverScript::Shoot, "Shoot"},
                              {&GameOverScript::SoundTrackJ, "SoundTrackJ"},
                              {&GameOverScript::Spike, "Spike"},
                              {&GameOverScript::Zap, "Zap"},
                              {&GameOverScript::ZapC1, "ZapC1"}}};

namespace {
constexpr double advertDelay = 0.1;
}

void GameOverScript::Awake() {
    SoundText = find(label::SoundText);
    sounds.load(*this);
    // Needs the label and the clips from the two lines above.
    playGated(audioSrc, Fail, SoundText);
    readAdvertSettings();
    // Passes on store_id, which readAdvertSettings has just filled in.
    initializePlacements();
    GameOverText = find(label::GameOverText);
    holdGameOver();
    HideImage = find(label::HideImage);
    setActive(HideImage, false);
    // The string must match the operation name registered in ResultScreen::describe.
    invoke("PlayAdsRandom3", advertDelay);
    setActive(AdPanel, false);
}

void GameOverScript::Update() {
    holdGameOver();
}

void GameOverScript::ClearText() {
    setActive(HideImage, true);
}

void GameOverScript::OnDestroy() {
    // The source belongs to this scene; nothing may play on it once the scene is gone.
    sounds.release(*this);
}

} // namespace game

using game::GameOverScript;
REGISTER_COMPONENT(GameOverScript) {
    game::ResultScreen::describe(c);
    c.operation("ClearText", &GameOverScript::ClearText);
    c.clips(game::sounds);
}
