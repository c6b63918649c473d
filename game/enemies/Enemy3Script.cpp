/*
 * Runs an enemy whose hits count down one static score and which returns from each hit in a newly
 * drawn look. Three tables supply the looks: one at creation, one while it is past the left edge
 * and one on return, each read with the current world and level labels. Contacts with fire or the
 * power go through countHit, which schedules hiding and return; contact with the player loads
 * scene 4 or, in a duel, schedules a push of the shared BeatPlayer value. The delayed calls go by
 * name, so those names must stay registered below.
 */
#include "game/enemies/Enemy3Script.hpp"

#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/core/TagList.hpp"
#include "game/enemies/LookTable.hpp"
#include "game/fight/FightEnemyWinScript.hpp"

namespace game {

namespace {

using E = Enemy3Script;
using Cell = LookCell<E>;
using Choice = Cell::Choice;

constexpr int untouchedScore = 100;
constexpr double leftEdge = -10;
constexpr double hideAfterSeconds = 0.05;
constexpr double restoreAfterShotSeconds = 3;
// Counted from the hit, like the 3 s after a shot: with hiding at 0.05 s, the power keeps the
// enemy away for about 4.2 s and a shot for about 2.95 s.
constexpr double restoreAfterPowerSeconds = 4.25;
constexpr double pushAfterSeconds = 0.01;

const WorldLooks<E> startingLooks = {{
    Choice{&E::EnemyLab, &E::Enemy1},
    Choice{&E::EnemyIce, &E::EnemyIceb, &E::Enemy4},
    Choice{&E::EnemyCave, &E::Enemy6},
}};

// Rows: the draw; columns: lab, ice cave, cave.
const LookTable<E> crossingLooks = {
    {{&E::Enemy1, &E::Enemy4, &E::Enemy6}},
    {{&E::Enemy2, &E::Enemy5, &E::Enemy7}},
    {{&E::Enemy3, &E::Enemy8, &E::Enemy3}},
};

// The look it comes back in; several fields in a cell are picked by a second draw.
const LookTable<E> returningLooks = {
    {{&E::Enemy1, Choice{&E::EnemyIce, &E::EnemyIceb, &E::Enemy4}, &E::Enemy6}},
    {{Cell::inLevels({"Lab1"}, {&E::EnemyLab, &E::Enemy3}, {&E::EnemyLab, &E::Enemy2}),
      Choice{&E::EnemyIce, &E::EnemyIceb, &E::Enemy5}, Choice{&E::EnemyCave, &E::Enemy7}}},
    {{Cell::inLevels({"Lab2"}, {&E::EnemyLab, &E::Enemy2}, {&E::EnemyLab, &E::Enemy3}),
      Choice{&E::EnemyIce, &E::EnemyIceb, &E::Enemy8},
      Cell::inLevels({"Cave3", "Survival"}, {&E::EnemyCave, &E::Enemy9},
                     {&E::EnemyLab, &E::EnemyLab, &E::Enemy9})}},
};

} // namespace

// One count for all instances, kept across scene loads; a level's target must be set before play,
// or the count starts from whatever was left.
int Enemy3Script::Enemy3Score = untouchedScore;

void Enemy3Script::Awake() {
    FightLevelText = find(label::FightLevelText);
    WhichLevel = find(label::WhichLevel);
    ShieldText = find(label::ShieldText);
    LevelText = find(label::LevelText);
    ScoreText = find(label::ScoreText);
    setLabel(ScoreText, Enemy3Score);
    // Needs LevelText and WhichLevel, so it follows their lookups. Several fields in a cell mean a
    // draw: in the lab, 1 gives EnemyLab and 2 gives Enemy1; the ice cave draws from three.
    wear(pickForWorld(startingLooks, worldShown(LevelText), labelText(WhichLevel), *this));
}

void Enemy3Script::Update() {
    // The reset comes before the label is written, so on the winning frame the label reads 100 and
    // not the spent count. It also stops the next update from asking for scene 3 again.
    if (Enemy3Score <= 0) {
        loadScene(3);
        Enemy3Score = untouchedScore;
    }
    setLabel(ScoreText, Enemy3Score);
    // Redrawn on each frame beyond the edge, so the look it re-enters with is the last one drawn,
    // and it replaces a look given by RestoreGameObject.
    if (object().worldPosition().x < leftEdge) {
        wear(crossingLooks.pick(worldShown(LevelText), labelText(WhichLevel), *this));
    }
}

void Enemy3Script::OnTriggerEnter(engine::Object& other) {
    const std::string& tag = other.tag;
    if (tag == tag::Respawn || tag == tag::Finish) {
        countHit(restoreAfterShotSeconds);
    } else if (tag == tag::PowerU) {
        countHit(restoreAfterPowerSeconds);
    } else if (tag == tag::Player && !labelIs(ShieldText, "invincible")) {
        if (labelIs(WhichLevel, "Fight")) {
            invoke("EnemyBarPush", pushAfterSeconds);
        } else {
            loadScene(4);
        }
    }
}

// The score falls at once, while hiding and return wait. The restore delay must stay longer than
// hideAfterSeconds, or the enemy would be shown first and then hidden with no call left to bring
// it back.
void Enemy3Script::countHit(double restoreAfterSeconds) {
    invoke("DestroyGameObject", hideAfterSeconds);
    invoke("RestoreGameObject", restoreAfterSeconds);
    --Enemy3Score;
}

// The arena is read when the delayed call runs: a BeatPlayer of 20 becomes 35 in "Cave" and 30 in
// any other arena.
void Enemy3Script::EnemyBarPush() {
    FightEnemyWinScript::BeatPlayer += labelIs(FightLevelText, "Cave") ? 15.0f : 10.0f;
}

void Enemy3Script::EnemyNoPush() {}

void Enemy3Script::DestroyGameObject() {
    object().setActive(false);
}

void Enemy3Script::RestoreGameObject() {
    object().setActive(true);
    // Draws a row, then perhaps a field within the cell. In "Lab1", row 1 gives Enemy1 with no
    // second draw; row 2 draws again, 1 for EnemyLab and 2 for Enemy3, where other lab levels have
    // Enemy2.
    wear(returningLooks.pick(worldShown(LevelText), labelText(WhichLevel), *this));
}

// The target is 7 hits, whatever number the name carries; Play3Game20 likewise sets 10.
void Enemy3Script::Play3Game10() {
    Enemy3Score = 7;
}

void Enemy3Script::Play3Game20() {
    Enemy3Score = 10;
}

void Enemy3Script::RestartGameScore() {
    Enemy3Score = untouchedScore;
}

void Enemy3Script::wear(std::string Enemy3Script::*look) {
    if (look != nullptr) {
        object().sprite = this->*look;
    }
}

} // namespace game

using game::Enemy3Script;
REGISTER_COMPONENT(Enemy3Script) {
    c.operation("EnemyBarPush", &Enemy3Script::EnemyBarPush);
    c.operation("EnemyNoPush", &Enemy3Script::EnemyNoPush);
    c.operation("DestroyGameObject", &Enemy3Script::DestroyGameObject);
    c.operation("RestoreGameObject", &Enemy3Script::RestoreGameObject);
    c.staticOperation("Play3Game10", &Enemy3Script::Play3Game10);
    c.staticOperation("Play3Game20", &Enemy3Script::Play3Game20);
    c.staticOperation("RestartGameScore", &Enemy3Script::RestartGameScore);
    c.sprite("Enemy1", &Enemy3Script::Enemy1);
    c.sprite("Enemy2", &Enemy3Script::Enemy2);
    c.sprite("Enemy3", &Enemy3Script::Enemy3);
    c.sprite("Enemy4", &Enemy3Script::Enemy4);
    c.sprite("Enemy5", &Enemy3Script::Enemy5);
    c.sprite("Enemy6", &Enemy3Script::Enemy6);
    c.sprite("Enemy7", &Enemy3Script::Enemy7);
    c.sprite("Enemy8", &Enemy3Script::Enemy8);
    c.sprite("Enemy9", &Enemy3Script::Enemy9);
    c.sprite("EnemyLab", &Enemy3Script::EnemyLab);
    c.sprite("EnemyIce", &Enemy3Script::EnemyIce);
    c.sprite("EnemyIceb", &Enemy3Script::EnemyIceb);
    c.sprite("EnemyCave", &Enemy3Script::EnemyCave);
    c.staticField("Enemy3Score", &Enemy3Script::Enemy3Score, game::untouchedScore);
}
