/*
 * Runs the opponent on two self-renewing timers, one for the costume and one for the shield, and
 * turns hits on it into movement of the player's marker. Awake looks up the labels and effects and
 * starts both timers; from then on ChangeEnemy reschedules itself, while EProtect and EOpen
 * schedule each other. A contact that passes the checks in OnTriggerEnter schedules a pull, which
 * is added to the static FightPlayerWinScript::BeatEnemy, and a short flash. Delayed calls go by
 * name, so each name must match one registered at the end.
 */
#include "game/fight/Player2Script.hpp"

#include "engine/ClipSet.hpp"
#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "game/core/Labels.hpp"
#include "game/core/TagList.hpp"
#include "game/fight/FightPlayerWinScript.hpp"
#include "game/fight/OpponentLook.hpp"
#include "game/player/HoverBoardScript.hpp"

#include <array>
#include <string_view>
#include <vector>

namespace game {

namespace {

using P = Player2Script;

constexpr double firstCallSeconds = 0.01;
constexpr double costumeSeconds = 5;
constexpr double shieldSeconds = 3;
constexpr double transitSeconds = 1;
constexpr double hitDelaySeconds = 0.01;
constexpr double flashSeconds = 0.9;

struct Costume {
    std::string_view name; // as published in "Player2Text"
    engine::AudioClip* sound;
    const char* state;
};

// By the draw from 1.
const std::array<Costume, 6> costumes = {{
    {"Fire", &P::Explosion, "FightAnim"},
    {"Cave1", &P::Shoot, "FightAnim2"},
    {"Hood", &P::Zap, "FightAnim3"},
    {"Snow2", &P::Spike, "FightAnim"},
    {"Rock", &P::RockSound, "FightAnim2"},
    {"Cave2", &P::Explosion, "FightAnim3"},
}};

// In the order of OpponentLook.
const std::array<std::string Player2Script::*, opponentLookCount> lookSprites = {
    &P::FireP, &P::Cave1, &P::Hood, &P::Lumo, &P::Oreo, &P::Snow2, &P::Spikes, &P::Rock, &P::Cave2,
};

// How far a hit pulls the player's marker, by the player's costume: the stronger the
// costume, the longer the pull; the ultimate power pulls eight times as far as a shot.
struct Pull {
    std::vector<std::string_view> playerCostumes;
    // Both amounts are negative because they are added to BeatEnemy, which has to fall for the
    // marker to approach its goal.
    float shot;
    float ultimate;
};
const std::array<Pull, 7> pulls = {{
    {{"Cave2", "Hood"}, -10, -80},
    {{"Rock"}, -9, -72},
    {{"Snow2"}, -8, -64},
    {{"Lab2"}, -7, -56},
    {{"Cave1"}, -6, -48},
    {{"FireP"}, -5, -40},
    {{"Snow1"}, -4, -32},
}};
const Pull weakestPull = {{}, -3, -24};

// Searches every costume of every row for an exact match. "Hood" shares the first row with "Cave2"
// and gets -10 and -80; "Lab1" is in no row and gets -3 and -24. The reference points into a table
// that lives as long as the program, so the caller may keep it.
const Pull& pullFor(std::string_view playerCostume) {
    for (const Pull& pull : pulls) {
        for (std::string_view costume : pull.playerCostumes) {
            if (costume == playerCostume) {
                return pull;
            }
        }
    }
    return weakestPull;
}

constexpr engine::Color shielded{1, 1, 1, 0.5};
constexpr engine::Color open{1, 1, 1, 1};

} // namespace

const engine::ClipSet sounds{&Player2Script::audioSrc,
                             {{&Player2Script::Explosion, "Explosion"},
                              {&Player2Script::Shoot, "Shoot"},
                              {&Player2Script::Zap, "Zap"},
                              {&Player2Script::Spike, "Spike"},
                              {&Player2Script::RockSound, "RockSound"}}};

void Player2Script::Awake() {
    FightLevelText = find(label::FightLevelText);
    SoundText = find(label::SoundText);
    sounds.load(*this);
    PlayerText = find(label::PlayerText);
    // The call is deferred, so Player2Text and Transit2, looked up further down, are set by the
    // time ChangeEnemy uses them.
    invoke("ChangeEnemy", firstCallSeconds);
    // A plain pointer to the object's own animator, not an owner; it stays null when there is
    // none, which ChangeEnemy checks before playing a state.
    PlayerAnim = object().animator ? &*object().animator : nullptr;
    WhichLevel = find(label::WhichLevel);
    Player2Text = find(label::Player2Text);
    Transit2 = find(label::Transit2);
    BoomP2 = find(label::BoomP2);
    setActive(Transit2, false);
    setActive(BoomP2, false);
    // Both cycles run in every level; outside a duel they turn a hidden opponent.
    invoke("EProtect", firstCallSeconds);
    if (!labelIs(WhichLevel, "Fight")) {
        object().setActive(false);
    }
}

void Player2Script::Update() {
    // Holding the key while the ultimate power is on drops the shield at once, ahead of the timer,
    // because OnTriggerEnter ignores contacts as long as EShield is "Yes".
    if (keyHeld(engine::Key::P) && HoverBoardScript::UPowerOn == "on") {
        EOpen();
    }
}

void Player2Script::OnTriggerEnter(engine::Object& other) {
    // Holds the name of the operation to schedule; it stays null for tags that do no harm, and the
    // check below then leaves early.
    const char* pull = nullptr;
    if (other.tag == tag::Respawn) {
        pull = "EnemyBarPush";
    } else if (other.tag == tag::PowerU) {
        pull = "EnemyBarPush2";
    }
    // Only the exact text "Yes" blocks a hit, so an EShield still empty before the first EProtect
    // counts as lowered.
    if (pull == nullptr || !labelIs(WhichLevel, "Fight") || EShield == "Yes") {
        return;
    }
    invoke(pull, hitDelaySeconds);
    invoke("BoomP2Shown", hitDelaySeconds);
    playGated(audioSrc, Explosion, SoundText);
}

void Player2Script::ChangeEnemy() {
    int draw = randomRange(1, static_cast<int>(costumes.size()) + 1);
    if (draw < 1 || draw > static_cast<int>(costumes.size())) {
        return;
    }
    // Draws start at 1 and the array at 0: a draw of 3 reads entry 2, which publishes "Hood",
    // plays Zap and starts "FightAnim3". In the "Snow" arena the look is then Oreo, entry 4 of
    // lookSprites.
    const Costume& costume = costumes[static_cast<std::size_t>(draw - 1)];
    setLabel(Player2Text, std::string(costume.name));
    setActive(Transit2, true);
    // The transition effect is hidden again after 1 s, well before the next costume at 5 s brings
    // it back.
    invoke("NoTransit", transitSeconds);
    // The cycle runs in every level; a hidden opponent makes no sound.
    if (object().activeInHierarchy()) {
        playGated(audioSrc, *costume.sound, SoundText);
    }
    if (auto look = opponentLook(costume.name, labelText(FightLevelText))) {
        object().sprite = this->*lookSprites[static_cast<std::size_t>(*look)];
    }
    invoke("ChangeEnemy", costumeSeconds);
    if (PlayerAnim != nullptr) {
        PlayerAnim->play(costume.state);
    }
}

// The first call comes at 0.01 s, EOpen follows at 3.01 s and the next EProtect at 6.01 s. The
// label and the half-transparent colour change together, so what is seen matches what
// OnTriggerEnter tests.
void Player2Script::EProtect() {
    EShield = "Yes";
    object().color = shielded;
    invoke("EOpen", shieldSeconds);
}

void Player2Script::EOpen() {
    EShield = "No";
    object().color = open;
    invoke("EProtect", shieldSeconds);
}

// The player's costume is looked up when the pull runs, so a change made during the hit delay
// counts.
void Player2Script::EnemyBarPush() {
    FightPlayerWinScript::BeatEnemy += pullFor(labelText(PlayerText)).shot;
}

void Player2Script::EnemyBarPush2() {
    FightPlayerWinScript::BeatEnemy += pullFor(labelText(PlayerText)).ultimate;
}

// With the delays above, the flash appears 0.01 s after the contact and goes at 0.91 s.
void Player2Script::BoomP2Shown() {
    setActive(BoomP2, true);
    invoke("BoomP2Hide", flashSeconds);
}

void Player2Script::BoomP2Hide() {
    setActive(BoomP2, false);
}

void Player2Script::NoTransit() {
    setActive(Transit2, false);
}

void Player2Script::EnemyNoPush() {}

} // namespace game

using game::Player2Script;
REGISTER_COMPONENT(Player2Script) {
    c.operation("ChangeEnemy", &Player2Script::ChangeEnemy);
    c.operation("EProtect", &Player2Script::EProtect);
    c.operation("EOpen", &Player2Script::EOpen);
    c.operation("EnemyBarPush", &Player2Script::EnemyBarPush);
    c.operation("EnemyBarPush2", &Player2Script::EnemyBarPush2);
    c.operation("BoomP2Shown", &Player2Script::BoomP2Shown);
    c.operation("BoomP2Hide", &Player2Script::BoomP2Hide);
    c.operation("NoTransit", &Player2Script::NoTransit);
    c.operation("EnemyNoPush", &Player2Script::EnemyNoPush);
    c.field("EShield", &Player2Script::EShield);
    c.sprite("Hood", &Player2Script::Hood);
    c.sprite("Lumo", &Player2Script::Lumo);
    c.sprite("Spikes", &Player2Script::Spikes);
    c.sprite("Oreo", &Player2Script::Oreo);
    c.sprite("Rock", &Player2Script::Rock);
    c.sprite("FireP", &Player2Script::FireP);
    c.sprite("Cave2", &Player2Script::Cave2);
    c.sprite("Snow2", &Player2Script::Snow2);
    c.sprite("Cave1", &Player2Script::Cave1);
    c.clips(game::sounds);
}
