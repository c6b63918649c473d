#include "engine/Scenario.hpp"

#include "engine/Binding.hpp"
#include "engine/Engine.hpp"
#include "engine/Input.hpp"
#include "engine/Object.hpp"
#include "engine/Scene.hpp"
#include "engine/ScriptedServices.hpp"
#include "engine/StateDump.hpp"
#include "engine/Store.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>

namespace engine {

namespace {

std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

std::string trim(const std::string& text) {
    auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return {};
    }
    auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// The text after the first `skip` words of a line.
std::string restAfter(const std::string& line, int skip) {
    std::size_t position = 0;
    for (int i = 0; i < skip; ++i) {
        position = line.find_first_not_of(" \t", position);
        position = line.find_first_of(" \t", position);
        if (position == std::string::npos) {
            return {};
        }
    }
    return trim(line.substr(position));
}

// An expected text: the rest of the line, with one pair of surrounding quotes removed
// (so "" is the empty text).
std::string expectedText(const std::string& rest) {
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
        return rest.substr(1, rest.size() - 2);
    }
    return rest;
}

constexpr std::size_t mostScriptBytes = 16 * 1024 * 1024;

// A whole number in [lowest, highest], written in decimal digits with an optional sign.
bool parseWhole(const std::string& text, std::int64_t lowest, std::int64_t highest,
                std::int64_t& value) {
    const char* begin = text.c_str();
    const char* digits = begin + (text[0] == '-' || text[0] == '+' ? 1 : 0);
    if (*digits < '0' || *digits > '9') {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(begin, &end, 10);
    if (errno == ERANGE || *end != '\0' || parsed < lowest || parsed > highest) {
        return false;
    }
    value = parsed;
    return true;
}

bool parseNumber(const std::string& text, double& value) {
    try {
        std::size_t used = 0;
        value = std::stod(text, &used);
        return used == text.size() && std::isfinite(value);
    } catch (...) {
        return false;
    }
}

// Verb (and sub-verb) -> the number of words after it, -1 for "at least one".
struct Shape {
    int minimum;
    int maximum;
};
const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> table{
        {"frames", {1, 1}},  {"seconds", {1, 1}},   {"hold", {1, 1}},        {"release", {1, 1}},
        {"click", {1, 1}},   {"call", {1, 1}},      {"load", {1, 1}},        {"rig", {1, 1000}},
        {"network", {1, 1}}, {"ads", {2, 3}},       {"leaderboard", {1, 1}}, {"screenshot", {1, 1}},
        {"dump", {1, 1}},    {"expect", {2, 1000}}, {"key", {1, 3}},         {"focus", {1, 1}},
    };
    return table;
}

} // namespace

Scenario Scenario::parse(const std::string& text, const std::string& fileName) {
    Scenario scenario;
    scenario.file_ = fileName;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string content = line;
        // A comment starts at a '#' that begins a word.
        for (std::size_t i = 0; i < content.size(); ++i) {
            if (content[i] == '#' && (i == 0 || content[i - 1] == ' ' || content[i - 1] == '\t')) {
                content = content.substr(0, i);
                break;
            }
        }
        std::vector<std::string> words = splitWords(content);
        if (words.empty()) {
            continue;
        }
        auto fail = [&](const std::string& message) {
            throw ScenarioError(fileName, number, message);
        };
        auto shape = shapes().find(words[0]);
        if (shape == shapes().end()) {
            fail("unknown command \"" + words[0] + "\"");
        }
        int count = static_cast<int>(words.size()) - 1;
        if (count < shape->second.minimum || count > shape->second.maximum) {
            fail("wrong number of words for \"" + words[0] + "\"");
        }
        ScenarioCommand command{
            number, words[0], {words.begin() + 1, words.end()}, restAfter(content, 1), {}};
        const std::string& verb = command.verb;
        const auto& args = command.words;
        constexpr std::int64_t intLowest = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t intHighest = std::numeric_limits<std::int32_t>::max();
        std::int64_t whole = 0;
        double real = 0;
        if (verb == "frames") {
            if (!parseWhole(args[0], 0, mostScriptFrames, whole)) {
                fail("frames takes a whole number from 0 to " + std::to_string(mostScriptFrames));
            }
            command.numbers.push_back(whole);
        }
        if (verb == "seconds") {
            constexpr double mostSeconds = static_cast<double>(mostScriptFrames) / 60.0;
            if (!parseNumber(args[0], real) || real < 0 || real > mostSeconds) {
                fail("seconds takes a number from 0 to " +
                     std::to_string(static_cast<std::int64_t>(mostSeconds)));
            }
            command.numbers.push_back(std::llround(real * 60.0));
        }
        if (verb == "load") {
            if (!parseWhole(args[0], 0, intHighest, whole)) {
                fail("load takes a scene number of 0 or more");
            }
            command.numbers.push_back(whole);
        }
        if ((verb == "hold" || verb == "release") && !keyFromName(args[0])) {
            fail("unknown key \"" + args[0] + "\" (Up, Down, Left, Right or P)");
        }
        if (verb == "call") {
            // A script calls on the first component of the class: it names no object.
            ParsedBinding call = parseBinding(args[0]);
            if (!call.binding || !call.binding->targetObject.empty()) {
                fail("call takes Class.Operation");
            }
        }
        if (verb == "rig") {
            for (const auto& value : args) {
                if (!parseWhole(value, intLowest, intHighest, whole)) {
                    fail("rig takes whole numbers from " + std::to_string(intLowest) + " to " +
                         std::to_string(intHighest) + ", not \"" + value + "\"");
                }
                command.numbers.push_back(whole);
            }
        }
        if (verb == "network" && args[0] != "on" && args[0] != "off") {
            fail("network on|off");
        }
        if (verb == "focus" && args[0] != "lost" && args[0] != "gained") {
            fail("focus lost|gained");
        }
        if (verb == "leaderboard" && args[0] != "ok" && args[0] != "fail") {
            fail("leaderboard ok|fail");
        }
        if (verb == "ads") {
            bool good = (args[0] == "rewarded" && args.size() == 2 &&
                         (args[1] == "loaded" || args[1] == "none")) ||
                        (args[0] == "interstitial" && args.size() == 2 &&
                         (args[1] == "fill" || args[1] == "none")) ||
                        (args[0] == "placement" && args.size() == 3 &&
                         (args[2] == "ready" || args[2] == "none"));
            if (!good) {
                fail("ads rewarded loaded|none, ads interstitial fill|none or ads placement NAME "
                     "ready|none");
            }
        }
        if (verb == "expect") {
            const std::string& what = args[0];
            if (what == "label" || what == "store" || what == "static") {
                command.rest = restAfter(content, 3);
                if (what != "label" && command.rest.empty()) {
                    fail("expect " + what + " needs a value");
                }
            } else if (what == "active") {
                if (args.size() != 3 || (args[2] != "true" && args[2] != "false")) {
                    fail("expect active NAME true|false");
                }
            } else if (what == "scene") {
                if (args.size() != 2 || !parseWhole(args[1], 0, intHighest, whole)) {
                    fail("expect scene N (a scene number of 0 or more)");
                }
                command.numbers.push_back(whole);
            } else {
                fail("unknown expectation \"" + what + "\" (label, active, scene, store, static)");
            }
            if ((what == "label" || what == "store" || what == "static") && args.size() < 2) {
                fail("expect " + what + " needs a name");
            }
        }
        scenario.commands_.push_back(std::move(command));
    }
    return scenario;
}

Scenario Scenario::load(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw ScenarioError(path, 0, "the script is a folder, not a file");
    }
    const auto type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::character ||
        type == std::filesystem::file_type::block) {
        throw ScenarioError(path, 0, "the script is a device, not a file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ScenarioError(path, 0, "cannot read the script");
    }
    // A pipe may be endless: read no more than any script needs.
    std::string text(mostScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > mostScriptBytes) {
        throw ScenarioError(path, 0,
                            "the script is longer than " +
                                std::to_string(mostScriptBytes / (1024 * 1024)) + " MB");
    }
    return parse(text, path);
}

void Scenario::checkScenes(const std::function<bool(int)>& sceneExists) const {
    for (const ScenarioCommand& command : commands_) {
        const bool namesScene =
            command.verb == "load" || (command.verb == "expect" && command.words[0] == "scene");
        if (namesScene && !sceneExists(static_cast<int>(command.numbers[0]))) {
            throw ScenarioError(file_, command.line,
                                "there is no scene " + std::to_string(command.numbers[0]));
        }
    }
}

int Scenario::run(Engine& engine, ScriptedServices& services, const Hooks& hooks) const {
    for (const ScenarioCommand& command : commands_) {
        const std::string& verb = command.verb;
        const auto& args = command.words;
        auto fail = [&](const std::string& message) {
            throw ScenarioError(file_, command.line, message);
        };
        auto mismatch = [&](const std::string& what, const std::string& expected,
                            const std::string& found) {
            std::cerr << file_ << ":" << command.line << ": expected " << what << " to be \""
                      << expected << "\", found \"" << found << "\" (scene " << engine.sceneIndex()
                      << ", frame " << engine.frameCount() << ")\n";
            return 1;
        };
        if (verb == "frames" || verb == "seconds") {
            for (std::int64_t i = 0; i < command.numbers[0]; ++i) {
                hooks.frame();
            }
        } else if (verb == "hold" || verb == "release") {
            engine.keys().set(*keyFromName(args[0]), verb == "hold");
        } else if (verb == "click") {
            Object* button = engine.scene().find(args[0]);
            if (button == nullptr) {
                fail("no object \"" + args[0] + "\" in scene " +
                     std::to_string(engine.sceneIndex()));
            }
            if (!button->button) {
                fail("object \"" + args[0] + "\" is not a button");
            }
            engine.press(*button);
        } else if (verb == "call") {
            const Binding call = *parseBinding(args[0]).binding; // its form checked at parse
            if (registryFault(call)) {
                fail("no operation " + args[0]);
            }
            if (!engine.call(call.className, call.operation)) {
                fail("no " + call.className + " in scene " + std::to_string(engine.sceneIndex()) +
                     " to call " + call.operation + " on");
            }
        } else if (verb == "load") {
            engine.requestLoad(static_cast<int>(command.numbers[0]));
        } else if (verb == "rig") {
            for (const std::int64_t value : command.numbers) {
                engine.random().rig(static_cast<int>(value));
            }
        } else if (verb == "network") {
            services.network = args[0] == "on";
        } else if (verb == "ads") {
            if (args[0] == "rewarded") {
                services.rewardedFills = args[1] == "loaded";
            } else if (args[0] == "interstitial") {
                services.interstitialFills = args[1] == "fill";
            } else {
                services.placementReady[args[1]] = args[2] == "ready";
            }
        } else if (verb == "leaderboard") {
            services.leaderboardSucceeds = args[0] == "ok";
        } else if (verb == "screenshot") {
            if (!hooks.screenshot || !hooks.screenshot(args[0])) {
                fail("no picture to save (screenshots need a run without --headless)");
            }
        } else if (verb == "dump") {
            if (!hooks.dump || !hooks.dump(args[0])) {
                fail("cannot write the dump " + args[0]);
            }
        } else if (verb == "key") {
            if (!hooks.key) {
                fail("no key handling in this run");
            }
            if (!hooks.key(command.rest)) {
                fail("no key is named \"" + command.rest + "\" (key names as on a US keyboard: " +
                     "Return, Space, Tab, Shift+Tab, Escape, Up, A, F11, ...)");
            }
        } else if (verb == "focus") {
            if (hooks.focus) {
                hooks.focus(args[0] == "gained");
            }
        } else if (verb == "expect") {
            const std::string& what = args[0];
            if (what == "scene") {
                if (engine.sceneIndex() != command.numbers[0]) {
                    return mismatch("the scene", std::to_string(command.numbers[0]),
                                    std::to_string(engine.sceneIndex()));
                }
            } else if (what == "label") {
                std::string expected = expectedText(command.rest);
                Object* label = engine.scene().find(args[1]);
                std::string found = label == nullptr ? "(no such object)" : label->textValue();
                if (label == nullptr || found != expected) {
                    return mismatch("label " + args[1], expected, found);
                }
            } else if (what == "active") {
                Object* object = engine.scene().find(args[1]);
                std::string found = object == nullptr
                                        ? "(no such object)"
                                        : (object->activeInHierarchy() ? "true" : "false");
                if (found != args[2]) {
                    return mismatch(args[1] + " active", args[2], found);
                }
            } else if (what == "store") {
                std::string expected = expectedText(command.rest);
                const auto& values = engine.store().values();
                auto value = values.find(args[1]);
                std::string found = value == values.end() ? "(absent)"
                                    : std::holds_alternative<std::int32_t>(value->second)
                                        ? std::to_string(std::get<std::int32_t>(value->second))
                                        : std::get<std::string>(value->second);
                if (found != expected) {
                    return mismatch("store " + args[1], expected, found);
                }
            } else if (what == "static") {
                std::string expected = expectedText(command.rest);
                bool known = false;
                std::string found = staticText(engine, args[1], known);
                if (!known) {
                    fail("no shared static " + args[1]);
                }
                double expectedNumber = 0;
                double foundNumber = 0;
                bool sameNumber = parseNumber(expected, expectedNumber) &&
                                  parseNumber(found, foundNumber) &&
                                  std::fabs(expectedNumber - foundNumber) < 1e-6;
                if (found != expected && !sameNumber) {
                    return mismatch("static " + args[1], expected, found);
                }
            }
        }
    }
    return 0;
}

} // namespace engine
