#pragma once
// Fixture scenes for the enemy and duel tests: a file of tests/fixtures/enemies, led by the
// labels the enemies read (with the texts each case needs) and two tagged boxes that the
// tests move onto objects to make contacts.
#include "support/World.hpp"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fixtures {

// "SoundText" is left out when `texts` maps it to "(none)", for the cases without one.
inline std::string labels(const std::map<std::string, std::string>& texts) {
    std::string json;
    for (const char* label : {"WhichLevel", "LevelText", "ShieldText", "SoundText",
                              "FightLevelText", "PlayerText", "Player2Text", "MusicText"}) {
        auto found = texts.find(label);
        std::string value = found == texts.end() ? "" : found->second;
        if (value == "(none)") {
            continue;
        }
        json += std::string(R"({ "name": ")") + label + R"(", "text": ")" + value + R"(" },)";
    }
    json += R"({ "name": "Touch", "position": [-40, -40], "trigger": { "size": [0.5, 0.5] } },)";
    json += R"({ "name": "Touch2", "position": [-40, -40], "trigger": { "size": [0.5, 0.5] } },)";
    return json;
}

inline std::string scene(const std::string& file, const std::map<std::string, std::string>& texts) {
    std::ifstream in(std::string(TEST_FIXTURE_DIR) + "/enemies/" + file);
    if (!in) {
        throw std::runtime_error("no fixture scene " + file);
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string json = buffer.str();
    const std::string opening = "\"objects\": [";
    auto at = json.find(opening);
    if (at == std::string::npos) {
        throw std::runtime_error("fixture scene " + file + " has no objects");
    }
    json.insert(at + opening.size(), labels(texts));
    return json;
}

inline const char* resultScene = R"({ "objects": [ { "name": "Result" } ] })";

// Every clip the game plays, so that sounds are heard whatever content/sounds holds.
inline void hearEveryClip(support::World& world) {
    world.audio = std::make_unique<engine::SilentAudio>(std::vector<std::string>{
        "Cheers", "Coins", "Explosion", "Fail", "Jump", "Lazer", "Power", "RockSound", "Rocket",
        "Shoot", "SoundTrackJ", "Spike", "Tada", "Thunder", "Wind", "Zap", "ZapC1"});
}

// A world on a fixture as scene 2, with empty result scenes to go to, started.
struct FixtureWorld : support::World {
    FixtureWorld(const std::string& file, const std::map<std::string, std::string>& texts) {
        hearEveryClip(*this);
        useScene(2, scene(file, texts));
        useScene(3, resultScene);
        useScene(4, resultScene);
        start(2);
    }

    // Puts the fixture's "Touch" box, with `tag`, onto `target` for one frame (its contact
    // begins at that frame's physics step), then takes it away again for one frame. The
    // contact may end the scene, so the box is looked up again afterwards.
    void touch(const std::string& target, const std::string& tag,
               const std::string& box = "Touch") {
        engine::Object& toucher = get(box);
        toucher.tag = tag;
        toucher.position = get(target).worldPosition();
        frames(1);
        if (engine::Object* still = find(box)) {
            still->position = {-40, -40};
        }
        frames(1);
    }
};

} // namespace fixtures
