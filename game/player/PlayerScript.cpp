/*
 * Turns held keys into timed actions. FixedUpdate starts an action, the action locks the controls,
 * shows its sprite and schedules the PlayerStand calls, and those unlock the controls and bring
 * the standing look back. What an action shows and plays comes from costumeLook, whose entries are
 * pointers to members applied to this rider, so the actions need no branch per costume. The
 * costume and switch flag are static and start from the store; Update publishes them as labels,
 * which GameScript and HoverBoardScript read.
 */
#include "game/player/PlayerScript.hpp"

#include "engine/ClipSet.hpp"
#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "engine/Store.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/core/TagList.hpp"
#include "game/player/CostumeLook.hpp"
#include "game/player/HoverBoardScript.hpp"

namespace game {

// The clip field is JumpSound because Jump is already the control object in this class; the set
// still lists it as "Jump".
const engine::ClipSet sounds{&PlayerScript::audioSrc,
                             {{&PlayerScript::Coins, "Coins"},
                              {&PlayerScript::Explosion, "Explosion"},
                              {&PlayerScript::Fail, "Fail"},
                              {&PlayerScript::Wind, "Wind"},
                              {&PlayerScript::Thunder, "Thunder"},
                              {&PlayerScript::JumpSound, "Jump"},
                              {&PlayerScript::Rocket, "Rocket"},
                              {&PlayerScript::RockSound, "RockSound"},
                              {&PlayerScript::Shoot, "Shoot"},
                              {&PlayerScript::Lazer, "Lazer"},
                              {&PlayerScript::SoundTrackJ, "SoundTrackJ"},
                              {&PlayerScript::Spike, "Spike"},
                              {&PlayerScript::Zap, "Zap"},
                              {&PlayerScript::ZapC1, "ZapC1"}}};

void PlayerScript::Awake() {
    JumpStill = 0;
    // ShieldPress is static and outlives the scene. If the rider was destroyed before
    // RestoreShield ran, it would still be 1 and the shield could not be raised in the new scene.
    ShieldPress = 0;

    MusicText = find(label::MusicText);
    SoundText = find(label::SoundText);
    FirePBText = find(label::FirePBText);
    RockBText = find(label::RockBText);
    HoodBText = find(label::HoodBText);
    Lab1BText = find(label::Lab1BText);
    Lab2BText = find(label::Lab2BText);
    Snow1BText = find(label::Snow1BText);
    Snow2BText = find(label::Snow2BText);
    Cave1BText = find(label::Cave1BText);
    Cave2BText = find(label::Cave2BText);

    sounds.load(*this);

    // With no stored value the static is left alone, so it keeps what it held before this scene.
    if (store().has(storeKey::PlayerCustume)) {
        PlayerCustume = store().getString(storeKey::PlayerCustume);
    }
    if (store().has(storeKey::SwitchInt)) {
        SwitchInt = store().getInt(storeKey::SwitchInt);
    }

    Shield = find(label::Shield);
    ShieldText = find(label::ShieldText);
    PlayerText = find(label::PlayerText);
    SwitchButton = find(label::SwitchButton);
    SwitchText = find(label::SwitchText);
    setLabel(SwitchText, SwitchInt);
    setLabel(PlayerText, textOf(PlayerCustume));

    Jump = find(label::Jump);
    Fire = find(label::Fire);

    // The animator is optional: PlayerAnim is null without one, and playState tests for that. The
    // pointer refers into the object and does not own the animator.
    PlayerAnim = object().animator ? &*object().animator : nullptr;
    playState("PlayerIdleAnimation");

    // The call and the dot bind tighter than ->*, so the look's member pointer is fetched first
    // and then applied to this rider.
    showSprite(this->*costumeLook(textOf(PlayerCustume)).standing);
}

void PlayerScript::Update() {
    setLabel(PlayerText, textOf(PlayerCustume));
    setLabel(SwitchText, SwitchInt);
}

void PlayerScript::FixedUpdate() {
    // Order matters when keys are held together: with JumpStill at 0 and both Up and Right down,
    // PlayerJump sets it to 1, so the Right test fails in the same step. The shield asks only for
    // ShieldPress and can be raised during a jump.
    if (keyHeld(engine::Key::Up) && JumpStill == 0) {
        PlayerJump();
    }
    if (keyHeld(engine::Key::Down) && ShieldPress == 0) {
        PlayerShield();
    }
    if (keyHeld(engine::Key::Left)) {
        SwitchCharacters();
    }
    if (keyHeld(engine::Key::Right) && JumpStill == 0) {
        PlayerFire();
    }
    // No JumpStill test here, so the ultimate fires in mid-jump too. HoverBoardScript sets
    // UPowerOn.
    if (keyHeld(engine::Key::P) && HoverBoardScript::UPowerOn == "on") {
        PlayerFire();
    }
}

void PlayerScript::OnTriggerEnter(engine::Object& other) {
    if (other.tag == tag::Cryst) {
        playGated(audioSrc, Coins, SoundText);
    }
}

// The shared source belongs to this scene's object; a later scene must not reach it.
void PlayerScript::OnDestroy() {
    sounds.release(*this);
}

void PlayerScript::PlayerJump() {
    playGated(audioSrc, JumpSound, SoundText);
    lockActions();
    // Scheduled before the early return below, so the lock ends whatever the draw gives. The Fire
    // control comes back at 1.0 s and Jump at 1.7 s, but the Right key stays blocked until 1.7 s
    // because it tests JumpStill.
    invoke("PlayerStand", 1.7);
    invoke("PlayerStand2", 1.7);
    invoke("PlayerStand3", 1.0);

    const CostumeLook& look = costumeLook(textOf(PlayerCustume));
    std::size_t choice = 0;
    // The upper bound is exclusive: three jumps give randomRange(1, 4), and a draw of 2 picks
    // index 1. A single jump skips the draw and uses index 0, so each look must list at least one.
    if (look.jumps.size() > 1) {
        const int draw = randomRange(1, static_cast<int>(look.jumps.size()) + 1);
        if (draw < 1 || draw > static_cast<int>(look.jumps.size())) {
            return; // only a rigged draw lands outside the range
        }
        choice = static_cast<std::size_t>(draw - 1);
    }
    const JumpLook& jump = look.jumps[choice];
    showSprite(this->*jump.sprite);
    playState(jump.state);
    if (jump.shootSoundLater) {
        invoke("ShootSound", 0.5);
    }
}

void PlayerScript::PlayerFire() {
    // Fast mode is dropped for 0.3 s. It is back before PlayerStand2 runs at 0.5 s, which
    // therefore picks standingFast; a delay beyond 0.5 s would show the plain standing sprite.
    if (FastInt == 1) {
        FastInt = 0;
        invoke("ReturnFast", 0.3);
    }
    lockActions();
    invoke("PlayerStand", 0.5);
    invoke("PlayerStand2", 0.5);
    invoke("PlayerStand3", 0.5);

    const CostumeLook& look = costumeLook(textOf(PlayerCustume));
    for (RiderClip clip : look.shotSounds) {
        if (clip != nullptr) {
            playGated(audioSrc, *clip, SoundText);
        }
    }
    showSprite(this->*look.firing);
}

void PlayerScript::PlayerFast() {
    FastInt = 1;
    showSprite(this->*costumeLook(textOf(PlayerCustume)).fast);
}

// Changes the flag alone; the fast sprite stays until something else sets a sprite, such as the
// next PlayerStand2.
void PlayerScript::PlayerSlow() {
    FastInt = 0;
}

void PlayerScript::ReturnFast() {
    FastInt = 1;
}

// Plays JumpSound, the clip PlayerJump starts with, so a jump with shootSoundLater set has it
// twice, 0.5 s apart.
void PlayerScript::ShootSound() {
    playGated(audioSrc, JumpSound, SoundText);
}

// Timeline of one call: half transparent and "invincible" for 6 s, then 15 s more with Shield
// hidden until RestoreShield clears ShieldPress at 21 s. GameScript::ShowCount counts down these
// same spans, so its delays must follow any change here.
void PlayerScript::PlayerShield() {
    object().color = engine::Color{1, 1, 1, 0.5};
    setActive(Shield, false);
    ShieldPress = 1;
    setLabel(ShieldText, "invincible");
    invoke("RestorePlayer", 6.0);
    invoke("RestoreShield", 21.0);
    invoke("RestoreShieldText", 6.0);
}

void PlayerScript::RestorePlayer() {
    object().color = engine::Color{1, 1, 1, 1};
}

void PlayerScript::RestoreShieldText() {
    setLabel(ShieldText, "");
}

void PlayerScript::RestoreShield() {
    setActive(Shield, true);
    ShieldPress = 0;
}

void PlayerScript::PlayerStand() {
    JumpStill = 0;
    setInteractable(Jump, true);
    playState("PlayerIdleAnimation");
}

void PlayerScript::PlayerStand2() {
    const CostumeLook& look = costumeLook(textOf(PlayerCustume));
    // Player1 goes on first as a fallback: showSprite ignores an empty name, so a costume whose
    // standing sprite is not set ends up as Player1 instead of staying in its jump or fire sprite.
    showSprite(Player1);
    showSprite(this->*(FastInt == 1 ? look.standingFast : look.standing));
}

// Separate from PlayerStand so that a jump can free Fire earlier than Jump.
void PlayerScript::PlayerStand3() {
    setInteractable(Fire, true);
}

// The caller must also schedule PlayerStand and PlayerStand3, which undo this; otherwise both
// controls stay disabled.
void PlayerScript::lockActions() {
    JumpStill = 1;
    setInteractable(Jump, false);
    setInteractable(Fire, false);
}

// A sprite field the scene left empty keeps the sprite shown.
void PlayerScript::showSprite(const std::string& sprite) {
    if (!sprite.empty()) {
        object().sprite = sprite;
    }
}

void PlayerScript::playState(const char* state) {
    if (PlayerAnim != nullptr) {
        PlayerAnim->play(state);
    }
}

} // namespace game

using game::PlayerScript;
// The delayed calls above name their targets as text, so a method renamed here must be renamed in
// its invoke calls as well.
REGISTER_COMPONENT(PlayerScript) {
    c.operation("PlayerJump", &PlayerScript::PlayerJump);
    c.operation("PlayerFire", &PlayerScript::PlayerFire);
    c.operation("PlayerFast", &PlayerScript::PlayerFast);
    c.operation("PlayerSlow", &PlayerScript::PlayerSlow);
    c.operation("ReturnFast", &PlayerScript::ReturnFast);
    c.operation("ShootSound", &PlayerScript::ShootSound);
    c.operation("PlayerShield", &PlayerScript::PlayerShield);
    c.operation("RestorePlayer", &PlayerScript::RestorePlayer);
    c.operation("RestoreShieldText", &PlayerScript::RestoreShieldText);
    c.operation("RestoreShield", &PlayerScript::RestoreShield);
    c.operation("PlayerStand", &PlayerScript::PlayerStand);
    c.operation("PlayerStand2", &PlayerScript::PlayerStand2);
    c.operation("PlayerStand3", &PlayerScript::PlayerStand3);
    c.operation("Player1Costume", &PlayerScript::Player1Costume);
    c.operation("RockCostume", &PlayerScript::RockCostume);
    c.operation("HoodCostume", &PlayerScript::HoodCostume);
    c.operation("FirePCostume", &PlayerScript::FirePCostume);
    c.operation("Lab1Costume", &PlayerScript::Lab1Costume);
    c.operation("Lab2Costume", &PlayerScript::Lab2Costume);
    c.operation("Snow1Costume", &PlayerScript::Snow1Costume);
    c.operation("Snow2Costume", &PlayerScript::Snow2Costume);
    c.operation("Cave1Costume", &PlayerScript::Cave1Costume);
    c.operation("Cave2Costume", &PlayerScript::Cave2Costume);
    c.operation("SwitchCostume", &PlayerScript::SwitchCostume);
    c.operation("SwitchCharacters", &PlayerScript::SwitchCharacters);

    c.sprite("Hood", &PlayerScript::Hood);
    c.sprite("Hooda", &PlayerScript::Hooda);
    c.sprite("Rock", &PlayerScript::Rock);
    c.sprite("Rocka", &PlayerScript::Rocka);
    c.sprite("FireP", &PlayerScript::FireP);
    c.sprite("FirePa", &PlayerScript::FirePa);
    c.sprite("FirePb", &PlayerScript::FirePb);
    c.sprite("Cave2", &PlayerScript::Cave2);
    c.sprite("Cave2a", &PlayerScript::Cave2a);
    c.sprite("Cave2b", &PlayerScript::Cave2b);
    c.sprite("Snow2", &PlayerScript::Snow2);
    c.sprite("Snow2a", &PlayerScript::Snow2a);
    c.sprite("Snow2b", &PlayerScript::Snow2b);
    c.sprite("Lab2", &PlayerScript::Lab2);
    c.sprite("Lab2a", &PlayerScript::Lab2a);
    c.sprite("Lab2b", &PlayerScript::Lab2b);
    c.sprite("Cave1", &PlayerScript::Cave1);
    c.sprite("Cave1a", &PlayerScript::Cave1a);
    c.sprite("Cave1b", &PlayerScript::Cave1b);
    c.sprite("Snow1", &PlayerScript::Snow1);
    c.sprite("Snow1a", &PlayerScript::Snow1a);
    c.sprite("Snow1b", &PlayerScript::Snow1b);
    c.sprite("Lab1", &PlayerScript::Lab1);
    c.sprite("Lab1a", &PlayerScript::Lab1a);
    c.sprite("Lab1b", &PlayerScript::Lab1b);
    c.sprite("Player1", &PlayerScript::Player1);
    c.sprite("Player1a", &PlayerScript::Player1a);
    c.sprite("Player1b", &PlayerScript::Player1b);

    c.staticField("PlayerCustume", &PlayerScript::PlayerCustume, std::nullopt);
    c.staticField("SwitchInt", &PlayerScript::SwitchInt, 0);
    c.staticField("ShieldPress", &PlayerScript::ShieldPress, 0);
    c.clips(game::sounds);
}
