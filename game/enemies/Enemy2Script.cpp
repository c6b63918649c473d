/*
 * Runs an enemy from its first look, through hits that hide it for a while, to its effect on the
 * player, with one static score counted down by all instances. Awake finds the labels, then picks
 * a look from two of them; Update shows the score, ends the level once it is used up and redraws
 * the look past the left edge. OnTriggerEnter lowers the score at once but leaves hiding, return
 * and the duel push to delayed calls, whose names must match the operations registered at the end.
 */
#include "game/enemies/Enemy2Script.hpp"

#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/core/TagList.hpp"
#include "game/enemies/LookTable.hpp"
#include "game/fight/FightEnemyWinScript.hpp"

namespace game {

namespace {

using E = Enemy2Script;
using Cell = LookCell<E>;

constexpr int untouchedScore = 100;
constexpr double leftEdge = -10;
constexpr double hideAfterSeconds = 0.05;
constexpr double restoreAfterSeconds = 3;
constexpr double pushAfterSeconds = 0.01;

const WorldLooks<E> startingLooks = {{&E::Enemy1, &E::Enemy5, &E::Enemy4}};

// Rows: the draw; columns: lab, ice cave, cave.
const LookTable<E> crossingLooks = {
    {{&E::Enemy1, &E::Enemy5, Cell::inLevels({"Cave1"}, {&E::Enemy4}, {&E::Enemy8})}},
    {{&E::Enemy2, &E::Enemy5, &E::Enemy4}},
    {{&E::Enemy3, &E::Enemy6, &E::Enemy7}},
};

bool isFirstLevelOfAWorld(const engine::Object* whichLevel) {
    return labelIs(whichLevel, "Lab1") || labelIs(whichLevel, "Snow1") ||
           labelIs(whichLevel, "Cave1");
}

} // namespace

// Static, so a target set before a level loads is still there when its enemies wake. The 100
// stands until Play2Game5 or Play2Game10 replaces it.
int Enemy2Script::Enemy2Score = untouchedScore;

void Enemy2Script::Awake() {
    FightLevelText = find(label::FightLevelText);
    MoveFastObject = find(label::MoveFastObject);
    ScoreText2 = find(label::ScoreText2);
    ShieldText = find(label::ShieldText);
    setLabel(ScoreText2, Enemy2Score);
    WhichLevel = find(label::WhichLevel);
    LevelText = find(label::LevelText);
    wear(pickForWorld(startingLooks, worldShown(LevelText), labelText(WhichLevel), *this));
}

void Enemy2Script::Update() {
    // Repeated every frame, so in these three levels the object is switched off again even if
    // something else turns it on.
    if (isFirstLevelOfAWorld(WhichLevel)) {
        setActive(MoveFastObject, false);
    }
    setLabel(ScoreText2, Enemy2Score);
    // Hits on two enemies between updates can take the score from 1 to -1, hence the test for zero
    // or less. Without the reset, the spent score would ask for scene 3 again at the next update.
    if (Enemy2Score <= 0) {
        loadScene(3);
        Enemy2Score = untouchedScore;
    }
    // A new draw is made on every frame spent beyond -10, and the last one stays on. In "Cave2"
    // the draws 1, 2, 3 give Enemy8, Enemy4, Enemy7; in "Cave1" a 1 gives Enemy4 instead.
    if (object().worldPosition().x < leftEdge) {
        wear(crossingLooks.pick(worldShown(LevelText), labelText(WhichLevel), *this));
    }
}

void Enemy2Script::OnTriggerEnter(engine::Object& other) {
    const std::string& tag = other.tag;
    if (tag == tag::Respawn || tag == tag::Finish || tag == tag::PowerU) {
        // Both delays run from the hit: hidden at 0.05 s and back at 3 s, the enemy is away for
        // about 2.95 s. The return relies on a pending call still running while the object is
        // inactive.
        invoke("RestoreGameObject", restoreAfterSeconds);
        invoke("DestroyGameObject", hideAfterSeconds);
        --Enemy2Score;
    } else if (tag == tag::Head && !labelIs(ShieldText, "invincible")) {
        if (labelIs(WhichLevel, "Fight")) {
            invoke("EnemyBarPush", pushAfterSeconds);
        } else {
            loadScene(4);
        }
    }
}

void Enemy2Script::EnemyBarPush() {
    FightEnemyWinScript::BeatPlayer += labelIs(FightLevelText, "Cave") ? 15.0f : 10.0f;
}

// Does nothing, but is registered by name, so a call to that name still finds an operation.
void Enemy2Script::EnemyNoPush() {}

void Enemy2Script::DestroyGameObject() {
    object().setActive(false);
}

void Enemy2Script::RestoreGameObject() {
    object().setActive(true);
}

void Enemy2Script::Play2Game5() {
    Enemy2Score = 5;
}

void Enemy2Script::Play2Game10() {
    Enemy2Score = 10;
}

void Enemy2Script::RestartGameScore() {
    Enemy2Score = untouchedScore;
}

void Enemy2Script::wear(std::string Enemy2Script::*look) {
    if (look != nullptr) {
        object().sprite = this->*look;
    }
}

} // namespace game

using game::Enemy2Script;
REGISTER_COMPONENT(Enemy2Script) {
    c.operation("EnemyBarPush", &Enemy2Script::EnemyBarPush);
    c.operation("EnemyNoPush", &Enemy2Script::EnemyNoPush);
    c.operation("DestroyGameObject", &Enemy2Script::DestroyGameObject);
    c.operation("RestoreGameObject", &Enemy2Script::RestoreGameObject);
    c.staticOperation("Play2Game5", &Enemy2Script::Play2Game5);
    c.staticOperation("Play2Game10", &Enemy2Script::Play2Game10);
    c.staticOperation("RestartGameScore", &Enemy2Script::RestartGameScore);
    c.sprite("Enemy1", &Enemy2Script::Enemy1);
    c.sprite("Enemy2", &Enemy2Script::Enemy2);
    c.sprite("Enemy3", &Enemy2Script::Enemy3);
    c.sprite("Enemy4", &Enemy2Script::Enemy4);
    c.sprite("Enemy5", &Enemy2Script::Enemy5);
    c.sprite("Enemy6", &Enemy2Script::Enemy6);
    c.sprite("Enemy7", &Enemy2Script::Enemy7);
    c.sprite("Enemy8", &Enemy2Script::Enemy8);
    c.staticField("Enemy2Score", &Enemy2Script::Enemy2Score, game::untouchedScore);
}
