/*
 * Runs the win screen on top of ResultScreen, with a flashing explosion added. The CountUp routine
 * advances Booming and plays the sound, while Update turns Booming into the image shown and resets
 * it at the end of a cycle. The two share only that counter.
 */
#include "game/results/GameWinScript.hpp"

#include "engine/ClipSet.hpp"

namespace game {

const engine::ClipSet sounds{&GameWinScript::audioSrc,
                             {{&GameWinScript::Cheers, "Cheers"},
                              {&GameWinScript::Coins, "Coins"},
                              {&GameWinScript::Explosion, "Explosion"},
                              {&GameWinScript::Fail, "Fail"},
                              {&GameWinScript::Jump, "Jump"},
                              {&GameWinScript::Rocket, "Rocket"},
                              {&GameWinScript::Shoot, "Shoot"},
                              {&GameWinScript::SoundTrackJ, "SoundTrackJ"},
                              {&GameWinScript::Spike, "Spike"},
                              {&GameWinScript::Zap, "Zap"},
                              {&GameWinScript::ZapC1, "ZapC1"}}};

namespace {
constexpr double advertDelay = 0.1;
constexpr int flashesPerCycle = 4;
constexpr int cycleEnd = 5;
} // namespace

void GameWinScript::Awake() {
    SoundText = find(label::SoundText);
    sounds.load(*this);
    playGated(audioSrc, Cheers, SoundText);
    playGated(audioSrc, Coins, SoundText);
    // Comes before both initialize calls because initializePlacements passes on the store_id read
    // here.
    readAdvertSettings();
    initializeAdvertising();
    initializePlacements();
    BoomImage = find(label::BoomImage);
    BoomImage2 = find(label::BoomImage2);
    setActive(BoomImage, false);
    setActive(BoomImage2, false);
    GameOverText = find(label::GameOverText);
    holdGameOver();
    invoke("PlayAdsRandom3", advertDelay);
    // The name must match the routine registered at the end, which also sets its interval of 0.5.
    startRoutine("CountUp");
    setActive(AdPanel, false);
}

void GameWinScript::Update() {
    holdGameOver();
    switch (Booming) {
    case 1:
    case 3:
        setActive(BoomImage, true);
        setActive(BoomImage2, false);
        break;
    case 2:
    case 4:
        setActive(BoomImage, false);
        setActive(BoomImage2, true);
        break;
    // The fifth step is a pause: BoomImage is already off since step 4, so only the second image
    // needs hiding. Going back to 0 lets the next beat start again at 1.
    case cycleEnd:
        setActive(BoomImage2, false);
        Booming = 0;
        break;
    default:
        break;
    }
}

bool GameWinScript::CountUp() {
    // The test uses the value before the increment: beats that find 0, 1, 2 or 3 play the
    // explosion and move to an image step, while the one that finds 4 moves to 5 in silence.
    const int before = Booming++;
    if (before >= 0 && before < flashesPerCycle) {
        playGated(audioSrc, Explosion, SoundText);
    }
    // True on every beat, so nothing here ends the cycle.
    return true;
}

void GameWinScript::OnDestroy() {
    // The source belongs to this scene; nothing may play on it once the scene is gone.
    sounds.release(*this);
}

} // namespace game

using game::GameWinScript;
REGISTER_COMPONENT(GameWinScript) {
    game::ResultScreen::describe(c);
    c.routine("CountUp", 0.5, &GameWinScript::CountUp);
    c.clips(game::sounds);
}
