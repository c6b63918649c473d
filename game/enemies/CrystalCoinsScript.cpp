/*
 * Counts touches down on one score shared by all crystals and loads scene 3 when it is used up.
 * Update repeats the check and rewrites the label, so changes made by another crystal or by the
 * static operations are picked up too.
 */
#include "game/enemies/CrystalCoinsScript.hpp"

#include "engine/ClipSet.hpp"
#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/core/TagList.hpp"

namespace game {

namespace {
constexpr int untouchedScore = 100;
constexpr double hideAfterSeconds = 0.05;
constexpr double restoreAfterSeconds = 3;
} // namespace

// Static, so it outlives any single crystal; Awake shows the value but does not reset it.
int CrystalCoinsScript::CrystalScore = untouchedScore;

const engine::ClipSet sounds{&CrystalCoinsScript::audioSrc,
                             {{&CrystalCoinsScript::Coins, "Coins"}}};

void CrystalCoinsScript::Awake() {
    sounds.load(*this);
    WhichLevel = find(label::WhichLevel);
    LevelText = find(label::LevelText);
    ScoreText3 = find(label::ScoreText3);
    setLabel(ScoreText3, CrystalScore);
}

void CrystalCoinsScript::Update() {
    winWhenTargetReached();
    setLabel(ScoreText3, CrystalScore);
}

void CrystalCoinsScript::OnTriggerEnter(engine::Object& other) {
    const std::string& tag = other.tag;
    if (tag != tag::Finish && tag != tag::Player && tag != tag::Respawn && tag != tag::PowerU) {
        return;
    }
    // The pickup is heard even with effects turned off.
    if (audioSrc != nullptr) {
        audioSrc->playOneShot(Coins);
    }
    invoke("DestroyObject", hideAfterSeconds);
    // Both delays start at the touch, so the crystal is away from 0.05 s to 3 s after it. This
    // needs delayed calls to keep running while the object is inactive.
    invoke("RestoreGameObject", restoreAfterSeconds);
    --CrystalScore;
    setLabel(ScoreText3, CrystalScore);
    winWhenTargetReached();
}

void CrystalCoinsScript::winWhenTargetReached() {
    // From a target of 5, the fifth touch brings the score to 0 and wins.
    if (CrystalScore <= 0) {
        loadScene(3);
        // Reset at once, otherwise the next update of any crystal would find the score still at 0
        // and load the scene again.
        CrystalScore = untouchedScore;
    }
}

void CrystalCoinsScript::DestroyObject() {
    object().setActive(false);
}

void CrystalCoinsScript::RestoreGameObject() {
    object().setActive(true);
}

void CrystalCoinsScript::PlayCGame10() {
    CrystalScore = 5;
}

void CrystalCoinsScript::PlayCGame15() {
    CrystalScore = 5;
}

void CrystalCoinsScript::PlayCGame20() {
    CrystalScore = 7;
}

void CrystalCoinsScript::RestartCrystalScore() {
    CrystalScore = untouchedScore;
}

} // namespace game

using game::CrystalCoinsScript;
REGISTER_COMPONENT(CrystalCoinsScript) {
    c.operation("DestroyObject", &CrystalCoinsScript::DestroyObject);
    c.operation("RestoreGameObject", &CrystalCoinsScript::RestoreGameObject);
    c.staticOperation("PlayCGame10", &CrystalCoinsScript::PlayCGame10);
    c.staticOperation("PlayCGame15", &CrystalCoinsScript::PlayCGame15);
    c.staticOperation("PlayCGame20", &CrystalCoinsScript::PlayCGame20);
    c.staticOperation("RestartCrystalScore", &CrystalCoinsScript::RestartCrystalScore);
    c.staticField("CrystalScore", &CrystalCoinsScript::CrystalScore, game::untouchedScore);
    c.clips(game::sounds);
}
