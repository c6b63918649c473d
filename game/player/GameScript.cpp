/*
 * Runs the play scene's panel. Update polls the keys, then works out the switch button, snow and
 * spike images afresh each frame from label texts, such as the costume PlayerScript publishes. The
 * shield counts do keep state: ShowCount sets both counters, starts a one-second routine for each
 * and schedules the operations that stop them, while Update prints the numbers. Awake has to come
 * first, as it fetches the objects and loads the clips that the other methods use.
 */
#include "game/player/GameScript.hpp"

#include "engine/ClipSet.hpp"
#include "engine/Object.hpp"
#include "engine/Registry.hpp"
#include "game/player/PlayerScript.hpp"

namespace game {

// A const at namespace scope has internal linkage, so each script can define its own game::sounds;
// without const the equal names would clash at link time.
const engine::ClipSet sounds{&GameScript::audioSrc,
                             {{&GameScript::Coins, "Coins"},
                              {&GameScript::Explosion, "Explosion"},
                              {&GameScript::Fail, "Fail"},
                              {&GameScript::Jump, "Jump"},
                              {&GameScript::Power, "Power"},
                              {&GameScript::Rocket, "Rocket"},
                              {&GameScript::Shoot, "Shoot"},
                              {&GameScript::SoundTrackJ, "SoundTrackJ"},
                              {&GameScript::Spike, "Spike"},
                              {&GameScript::Zap, "Zap"},
                              {&GameScript::ZapC1, "ZapC1"}}};

namespace {

constexpr engine::Color visible{1, 1, 1, 1};
// White with zero alpha: Snowy and ShieldBackText are hidden by colour, without being deactivated.
constexpr engine::Color invisible{1, 1, 1, 0};

} // namespace

void GameScript::Awake() {
    MusicText = find(label::MusicText);
    SoundText = find(label::SoundText);
    sounds.load(*this);

    SwitchButton = find(label::SwitchButton);
    setActive(SwitchButton, false);

    SwitchText = find(label::SwitchText);
    WhichLevel = find(label::WhichLevel);
    LevelText = find(label::LevelText);
    ShieldBackText = find(label::ShieldBackText);
    setTextColor(ShieldBackText, invisible);

    ShieldBack = find(label::ShieldBack);

    setTimeScale(1);

    PausePanel = find(label::PausePanel);
    Snowy = find(label::Snowy);
    setColor(Snowy, invisible);

    Fast = find(label::Fast);
    PlayerText = find(label::PlayerText);
    CountImage = find(label::CountImage);
    SpikeImage = find(label::SpikeImage);
    SpikeImage2 = find(label::SpikeImage2);
    SpikeImage3 = find(label::SpikeImage3);
    SpikeImage4 = find(label::SpikeImage4);
    CountText = find(label::CountText);

    for (engine::Object* hidden :
         {PausePanel, CountImage, SpikeImage, SpikeImage2, SpikeImage3, SpikeImage4}) {
        setActive(hidden, false);
    }
}

void GameScript::Update() {
    if (keyHeld(engine::Key::Left)) {
        PlayPower();
    }
    // The rider raises the shield on a physics step, and none come while paused: starting
    // the count-downs then would show a shield that is not there, once per paused frame.
    if (keyHeld(engine::Key::Down) && PlayerScript::ShieldPress == 0 && timeScale() > 0) {
        ShowCount();
    }
    if (keyHeld(engine::Key::Right)) {
        ShootSpike();
    }

    // PlayerScript writes its SwitchInt into SwitchText every frame, so the button follows that
    // number: 1 shows it, 0 hides it.
    setActive(SwitchButton, labelIs(SwitchText, "1"));

    const bool snowing = labelIs(LevelText, "icecave") && !labelIs(WhichLevel, "Snow1");
    setColor(Snowy, snowing ? visible : invisible);

    // HideSpike picks the image by the costume worn when it runs, not by the one that shot. If
    // Rock changes to Hood within the 0.45 s, it hides SpikeImage4 and SpikeImage3 would stay on;
    // these tests turn off the images of the costumes not worn.
    const std::string& costume = labelText(PlayerText);
    if (costume != "Snow1") {
        setActive(SpikeImage, false);
    }
    if (costume != "Snow2") {
        setActive(SpikeImage2, false);
    }
    if (costume != "Rock") {
        setActive(SpikeImage3, false);
    }
    if (costume != "Hood") {
        setActive(SpikeImage4, false);
    }

    setLabel(CountText, Counting);
    setLabel(ShieldBackText, ShieldBCounting);
}

void GameScript::OnDestroy() {
    sounds.release(*this);
    // The play scene is the only one that pauses: whatever scene comes next (the menu from
    // the pause panel, a result screen asked for in the frame of a pause) runs in time.
    setTimeScale(1);
}

void GameScript::PauseGame() {
    playGated(audioSrc, Shoot, SoundText);
    if (audioSrc != nullptr) {
        audioSrc->pause();
    }
    setActive(PausePanel, true);
    setTimeScale(0);
}

void GameScript::ResumeGame() {
    playGated(audioSrc, Jump, SoundText);
    if (audioSrc != nullptr) {
        audioSrc->play();
    }
    setActive(PausePanel, false);
    setTimeScale(1);
}

void GameScript::GoToMainMenu() {
    loadScene(1);
}

void GameScript::GoToRestart() {
    loadScene(2);
}

// Timeline of one call: five steps take Counting from 5 to 0 before HideCount at 6 s, and twenty
// take ShieldBCounting from 20 to 0 before HideCount2 at 21 s. PlayerScript::PlayerShield uses the
// same 6 s and 21 s, so change the delays together or the numbers part from the shield.
void GameScript::ShowCount() {
    playGated(audioSrc, ZapC1, SoundText);
    ShieldBCounting = 20;
    Counting = 5;
    startRoutine("CountDown");
    startRoutine("CountDown2");
    setActive(CountImage, true);
    invoke("HideCount", 6.0);
    invoke("HideCount2", 21.0);
}

// Hands over to the long count. ShieldBCounting has been falling since ShowCount, so the first
// number seen in ShieldBackText is about 14, not 20.
void GameScript::HideCount() {
    stopRoutine("CountDown");
    setActive(CountImage, false);
    Counting = 5;
    setTextColor(ShieldBackText, visible);
}

void GameScript::HideCount2() {
    stopRoutine("CountDown2");
    ShieldBCounting = 20;
    setTextColor(ShieldBackText, invisible);
}

// Returns true every time, so the end of the count is not decided here: HideCount stops the
// routine by name.
bool GameScript::CountDownStep() {
    Counting -= 1;
    return true;
}

bool GameScript::CountDown2Step() {
    ShieldBCounting -= 1;
    return true;
}

// A costume without a spike returns before any sound, image or timer, so sound is set whenever the
// code below the branches runs.
void GameScript::ShootSpike() {
    const std::string& costume = labelText(PlayerText);
    const engine::AudioClip* sound = nullptr;
    if (costume == "Snow1" || costume == "Snow2") {
        sound = &Spike;
    } else if (costume == "Rock") {
        sound = &Explosion;
    } else if (costume == "Hood") {
        sound = &Zap;
    } else {
        return;
    }
    playGated(audioSrc, *sound, SoundText);
    setActive(spikeOf(costume), true);
    // Slightly shorter than the 0.5 s after which PlayerScript::PlayerFire brings the standing
    // sprite back.
    invoke("HideSpike", 0.45);
}

void GameScript::HideSpike() {
    setActive(spikeOf(labelText(PlayerText)), false);
}

// Null stands for a costume without a spike image. A new spike costume needs a branch here, one in
// ShootSpike for its sound and a hiding test in Update.
engine::Object* GameScript::spikeOf(const std::string& costume) const {
    if (costume == "Snow1") {
        return SpikeImage;
    }
    if (costume == "Snow2") {
        return SpikeImage2;
    }
    if (costume == "Rock") {
        return SpikeImage3;
    }
    if (costume == "Hood") {
        return SpikeImage4;
    }
    return nullptr;
}

void GameScript::ShowFast() {
    if (audioSrc != nullptr) {
        audioSrc->stop();
    }
    setActive(Fast, true);
}

void GameScript::HideFast() {
    playGated(audioSrc, Rocket, SoundText);
    setActive(Fast, false);
}

void GameScript::PlayPower() {
    playGated(audioSrc, Power, SoundText);
}

void GameScript::PlayZap() {
    playGated(audioSrc, Zap, SoundText);
}

} // namespace game

using game::GameScript;
// invoke and startRoutine name their targets as text, so these strings must stay equal to the ones
// used in the methods above.
REGISTER_COMPONENT(GameScript) {
    c.operation("PauseGame", &GameScript::PauseGame);
    c.operation("ResumeGame", &GameScript::ResumeGame);
    c.operation("GoToMainMenu", &GameScript::GoToMainMenu);
    c.operation("GoToRestart", &GameScript::GoToRestart);
    c.operation("ShowCount", &GameScript::ShowCount);
    c.operation("HideCount", &GameScript::HideCount);
    c.operation("HideCount2", &GameScript::HideCount2);
    c.operation("ShootSpike", &GameScript::ShootSpike);
    c.operation("HideSpike", &GameScript::HideSpike);
    c.operation("ShowFast", &GameScript::ShowFast);
    c.operation("HideFast", &GameScript::HideFast);
    c.operation("PlayPower", &GameScript::PlayPower);
    c.operation("PlayZap", &GameScript::PlayZap);

    c.routine("CountDown", 1.0, &GameScript::CountDownStep);
    c.routine("CountDown2", 1.0, &GameScript::CountDown2Step);

    c.clips(game::sounds);
}
