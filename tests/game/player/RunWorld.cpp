/*
 * Builds the scenes for the rider's tests and reads back what happened in them. A fixture's text
 * holds a marker where the label objects belong; the chosen labels are laid over the defaults,
 * quoted as JSON and put in its place. startRun registers the menu as scene 1 and the play scene
 * as scene 2, with the same labels, before it starts scene 2, so that a run can also be left. The
 * sound queries read one growing list of clips.
 */
#include "RunWorld.hpp"

#include "engine/Json.hpp"
#include "support/TextFile.hpp"

#include <algorithm>
#include <cctype>

namespace playertest {

namespace {

std::string readFixture(const std::string& name) {
    return support::readTextFile(std::string(TEST_FIXTURE_DIR) + "/player/" + name);
}

// The fixture's label objects, with their values filled in.
std::string withLabels(std::string scene, const Labels& chosen) {
    Labels labels = defaultLabels();
    for (const auto& [name, value] : chosen) {
        labels[name] = value;
    }
    std::string objects;
    for (const auto& [name, value] : labels) {
        objects += "    { \"name\": " + engine::jsonQuote(name) +
                   ", \"text\": { \"value\": " + engine::jsonQuote(value) + " } },\n";
    }
    // The comma belongs to the marker because every generated object ends with its own. The marker
    // therefore has to be followed by another element in the fixture's array.
    const std::string marker = "\"@labels\",";
    scene.replace(scene.find(marker), marker.size(), objects);
    return scene;
}

} // namespace

std::string caseName(const std::string& text) {
    std::string name;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (c == '-') {
            // Keeps a number and its negative apart: "-1" becomes "Minus1".
            name += "Minus";
        }
    }
    return name.empty() ? "None" : name;
}

std::string fixtureText(const std::string& name) {
    return readFixture(name);
}

Labels defaultLabels() {
    Labels labels = {{"SoundText", "1"},
                     {"MusicText", "1"},
                     {"WhichLevel", "Lab1"},
                     {"LevelText", "lab"},
                     {"FightLevelText", ""}};
    for (const char* flag :
         {"FirePBText", "RockBText", "HoodBText", "Lab1BText", "Lab2BText", "Snow1BText",
          "Snow2BText", "Cave1BText", "Cave2BText", "RandomBText"}) {
        labels.emplace(flag, "0");
    }
    return labels;
}

std::string playScene(const Labels& labels) {
    return withLabels(readFixture("play.json"), labels);
}

std::string menuScene(const Labels& labels) {
    return withLabels(readFixture("menu.json"), labels);
}

void RunWorld::startRun(const Labels& labels) {
    useScene(1, menuScene(labels));
    useScene(2, playScene(labels));
    start(2);
}

void RunWorld::tap(engine::Key key) {
    hold(key);
    frames(1);
    release(key);
}

int RunWorld::played(std::string_view clip) const {
    const auto clips = soundsPlayed();
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

std::vector<std::string> RunWorld::playedSinceMark() const {
    const auto clips = soundsPlayed();
    return {clips.begin() + static_cast<std::ptrdiff_t>(std::min(marked_, clips.size())),
            clips.end()};
}

double RunWorld::textAlpha(std::string_view name) const {
    const engine::Object& label = get(name);
    // An object without text gives -1, outside the alpha range, so it passes neither as hidden nor
    // as shown.
    return label.text ? label.text->color.a : -1;
}

std::string RunWorld::animationState() const {
    const engine::Object& rider = player();
    return rider.animator ? rider.animator->currentState() : std::string();
}

} // namespace playertest
