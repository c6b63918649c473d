/*
 * Drives a timed power and mirrors the rider's costume. The power cycles through scheduled calls:
 * MoveButtonOn arms it, UltimatePower spends it, and MoveButtonOff disarms it and schedules the
 * next MoveButtonOn. The static UPowerOn carries the armed state, and PlayerScript reads it to
 * fire along with the power. Separately, Update takes the costume code from the PlayerText label,
 * and boardFor turns it into the sprite to show.
 */
#include "game/player/HoverBoardScript.hpp"
#include "game/core/TagList.hpp"

#include "engine/ClipSet.hpp"
#include "engine/Object.hpp"
#include "engine/Registry.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace game {

const engine::ClipSet sounds{&HoverBoardScript::audioSrc,
                             {{&HoverBoardScript::Coins, "Coins"},
                              {&HoverBoardScript::Explosion, "Explosion"},
                              {&HoverBoardScript::Fail, "Fail"},
                              {&HoverBoardScript::JumpSound, "Jump"},
                              {&HoverBoardScript::Rocket, "Rocket"},
                              {&HoverBoardScript::Shoot, "Shoot"},
                              {&HoverBoardScript::SoundTrackJ, "SoundTrackJ"},
                              {&HoverBoardScript::Spike, "Spike"},
                              {&HoverBoardScript::Tada, "Tada"},
                              {&HoverBoardScript::Zap, "Zap"},
                              {&HoverBoardScript::ZapC1, "ZapC1"}}};

void HoverBoardScript::Awake() {
    MusicText = find(label::MusicText);
    SoundText = find(label::SoundText);
    FightLevelText = find(label::FightLevelText);
    WhichLevel = find(label::WhichLevel);
    sounds.load(*this);
    PlayerText = find(label::PlayerText);
    setActive(UltiPower, false);
    setActive(MoveButton, false);
    invoke("MoveButtonOn", 15.0);
    // UPowerOn is static, so an "on" from an earlier scene would survive; without this line the
    // power could be used before the first 15 s are over.
    UPowerOn = "off";
}

void HoverBoardScript::Update() {
    if (keyHeld(engine::Key::P) && UPowerOn == "on") {
        UltimatePower();
    }
    if (labelIs(FightLevelText, "Snow") || labelIs(FightLevelText, "Cave")) {
        // Repeated every frame, so in these two arenas the button goes off again even if other
        // code switches it on.
        setActive(ShieldButton, false);
    }
    // Polled each frame, so a costume switched during play changes the board at the next Update.
    if (const std::string* board = boardFor(labelText(PlayerText)); board != nullptr) {
        object().sprite = *board;
    }
}

void HoverBoardScript::OnTriggerEnter(engine::Object& other) {
    if (other.tag == tag::Cryst) {
        playGated(audioSrc, Coins, SoundText);
    }
}

void HoverBoardScript::OnDestroy() {
    sounds.release(*this);
}

void HoverBoardScript::MoveButtonOn() {
    setActive(MoveButton, true);
    UPowerOn = "on";
}

void HoverBoardScript::MoveButtonOff() {
    setActive(MoveButton, false);
    invoke("MoveButtonOn", 15.0);
    UPowerOn = "off";
}

// Timeline of one call: the effect shows for 1 s, then UltimateClose hides it and MoveButtonOff
// disarms the power; MoveButtonOn arms it 15 s later, 1 + 15 = 16 s after this call.
void HoverBoardScript::UltimatePower() {
    setActive(UltiPower, true);
    invoke("UltimateClose", 1.0);
    invoke("MoveButtonOff", 1.0);
    if (labelIs(SoundText, "1") && audioSrc != nullptr) {
        // The sound setting is read once for the whole list. Explosion stands in it twice and is
        // played twice.
        for (const engine::AudioClip* clip :
             {&Explosion, &Explosion, &Tada, &Zap, &ZapC1, &Spike}) {
            audioSrc->playOneShot(*clip);
        }
    }
}

void HoverBoardScript::UltimateClose() {
    setActive(UltiPower, false);
}

// The board of a costume code; null for a code with no board of its own (none chosen,
// the random costume), which keeps the board shown. An empty sprite field counts as none.
const std::string* HoverBoardScript::boardFor(const std::string& costume) const {
    using H = HoverBoardScript;
    // Pointers to members let one static table serve every instance. The size must equal the
    // number of rows: a larger one would add pairs with an empty code and a null member pointer,
    // which an empty costume text would match and then dereference.
    static constexpr std::array<std::pair<std::string_view, std::string H::*>, 10> boards = {{
        {"Player1", &H::HPlayer1},
        {"Rock", &H::HRock},
        {"Hood", &H::HHood},
        {"FireP", &H::HFireP},
        {"Lab1", &H::HLab1},
        {"Lab2", &H::HLab2},
        {"Snow1", &H::HSnow1},
        {"Snow2", &H::HSnow2},
        {"Cave1", &H::HCave1},
        {"Cave2", &H::HCave2},
    }};
    for (const auto& [code, field] : boards) {
        if (code == costume) {
            // The pointer handed back refers to this component's own field, so it is good only
            // while the component lives.
            const std::string& sprite = this->*field;
            return sprite.empty() ? nullptr : &sprite;
        }
    }
    return nullptr;
}

} // namespace game

using game::HoverBoardScript;
REGISTER_COMPONENT(HoverBoardScript) {
    c.objectFieldsDefaultToSameName();
    c.operation("MoveButtonOn", &HoverBoardScript::MoveButtonOn);
    c.operation("MoveButtonOff", &HoverBoardScript::MoveButtonOff);
    c.operation("UltimatePower", &HoverBoardScript::UltimatePower);
    c.operation("UltimateClose", &HoverBoardScript::UltimateClose);

    // Awake does not look these three up by label as it does the others; they reach the component
    // through this registration.
    c.object("UltiPower", &HoverBoardScript::UltiPower);
    c.object("MoveButton", &HoverBoardScript::MoveButton);
    c.object("ShieldButton", &HoverBoardScript::ShieldButton);
    c.sprite("HRock", &HoverBoardScript::HRock);
    c.sprite("HHood", &HoverBoardScript::HHood);
    c.sprite("HFireP", &HoverBoardScript::HFireP);
    c.sprite("HSnow2", &HoverBoardScript::HSnow2);
    c.sprite("HLab2", &HoverBoardScript::HLab2);
    c.sprite("HCave1", &HoverBoardScript::HCave1);
    c.sprite("HCave2", &HoverBoardScript::HCave2);
    c.sprite("HSnow1", &HoverBoardScript::HSnow1);
    c.sprite("HLab1", &HoverBoardScript::HLab1);
    c.sprite("HPlayer1", &HoverBoardScript::HPlayer1);

    c.staticField("UPowerOn", &HoverBoardScript::UPowerOn, std::nullopt);
    c.clips(game::sounds);
}
