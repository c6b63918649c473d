/*
 * Turns the lines of a scenario script into checked commands and holds the steps that carry them
 * out. ScriptReading::readLine splits a line, finds its row in the verb table and has checkWords
 * test the words, store the numbers and run the row's own check before the command is kept. finish
 * belongs after the last line, since only then is a repeat still open a fault. When a command is
 * to run, rowOf finds its row again, and the row's step acts on the engine, services and hooks of
 * a ScriptRun. Steps rely on the checks made at reading and do not repeat them.
 */
#include "engine/ScenarioVerbs.hpp"

#include "engine/Binding.hpp"
#include "engine/Engine.hpp"
#include "engine/Input.hpp"
#include "engine/Object.hpp"
#include "engine/Scene.hpp"
#include "engine/ScriptedServices.hpp"
#include "engine/StateDump.hpp"
#include "engine/Store.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>

namespace engine {

namespace {

// Numbers are parsed as 64 bits but held to the 32-bit range, so 2147483648 is refused when the
// line is read instead of changing its value when a step casts it to int.
constexpr std::int64_t intLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t intHighest = std::numeric_limits<std::int32_t>::max();
// The same limit as for frames, at 60 frames a second: 5,184,000 / 60 = 86400 seconds.
constexpr double mostSeconds = static_cast<double>(mostScriptFrames) / 60.0;
// As many words as a line may have: rig's values, an expected text.
constexpr int manyWords = 1000;

// Splits at any run of white space, so no word is ever empty. A blank line gives an empty list,
// which readLine takes as no command.
std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// Carriage returns go too, so a script with Windows line ends gives the same texts as one without.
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
    // Walks over the line itself and does not join the split words, so that spaces inside the
    // remaining text stay as written: skipping 3 words of "expect label Title Game  Over" leaves
    // "Game  Over" with both its spaces.
    std::size_t position = 0;
    for (int i = 0; i < skip; ++i) {
        position = line.find_first_not_of(" \t", position);
        position = line.find_first_of(" \t", position);
        // The line ended with a skipped word, or had fewer words than that. Without this return,
        // substr would throw for a position past the end.
        if (position == std::string::npos) {
            return {};
        }
    }
    return trim(line.substr(position));
}

// An expected text: the rest of the line, with one pair of surrounding quotes removed
// (so "" is the empty text).
std::string expectedText(const std::string& rest) {
    // The size test keeps a lone quote mark from counting as both the opening and the closing one.
    // Only the outer pair goes: ""a"" becomes "a" with its quotes.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
        return rest.substr(1, rest.size() - 2);
    }
    return rest;
}

// A whole number in [lowest, highest], written in decimal digits with an optional sign.
bool parseWhole(const std::string& text, std::int64_t lowest, std::int64_t highest,
                std::int64_t& value) {
    const char* begin = text.c_str();
    // strtoll would skip leading white space and reads an empty text as 0, so the first character
    // after an optional sign must be a digit. This also refuses "-" and "+-5".
    const char* digits = begin + (text[0] == '-' || text[0] == '+' ? 1 : 0);
    if (*digits < '0' || *digits > '9') {
        return false;
    }
    // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(begin, &end, 10);
    // end stops at the first character that is not part of the number, so "12x" fails here. The
    // caller's value is left as it was on every failure.
    if (errno == ERANGE || *end != '\0' || parsed < lowest || parsed > highest) {
        return false;
    }
    value = parsed;
    return true;
}

// The whole text must be one finite number. stod throws for a text that is no number or is out of
// range, and that becomes false; "12abc" is refused because only 2 of its 5 characters are used,
// though value then already holds 12. The words "inf" and "nan" parse but fail the finite test.
bool parseNumber(const std::string& text, double& value) {
    try {
        std::size_t used = 0;
        value = std::stod(text, &used);
        return used == text.size() && std::isfinite(value);
    } catch (...) {
        return false;
    }
}

// Compares the word with each part between the bars. For "loaded|none" the first bar is at 6, so
// "loaded" is compared, 7 characters are dropped, and "none" is left.
bool isChoice(std::string_view choices, std::string_view word) {
    while (!choices.empty()) {
        // With no bar left, find gives npos; the size of the remaining text then stands in for it,
        // so the last choice is compared whole.
        const std::size_t bar = std::min(choices.find('|'), choices.size());
        if (choices.substr(0, bar) == word) {
            return true;
        }
        // The last choice has no bar after it to drop, and remove_prefix must not be asked for
        // more than is there.
        choices.remove_prefix(std::min(bar + 1, choices.size()));
    }
    return false;
}

// Whether the word is of its kind; a number goes to `numbers`.
bool fits(const Argument& argument, const std::string& word, std::vector<std::int64_t>& numbers) {
    std::int64_t whole = 0;
    double real = 0;
    bool good = true;
    switch (argument.kind) {
    case WordKind::any:
        // Kinds that are not numbers return straight from the switch, so nothing is added to
        // numbers for them and numbers[0] is the first true number of the command.
        return true;
    case WordKind::key:
        return keyFromName(word).has_value();
    case WordKind::choice:
        return isChoice(argument.choices, word);
    case WordKind::frameCount:
        good = parseWhole(word, 0, mostScriptFrames, whole);
        break;
    case WordKind::seconds:
        good = parseNumber(word, real) && real >= 0 && real <= mostSeconds;
        // Seconds are stored as frames, to the nearest one: 0.5 gives 30, 0.01 gives 0.6 and so 1,
        // and 0.001 gives 0. The range is tested first, so the rounding never sees a huge value.
        whole = good ? std::llround(real * 60.0) : 0;
        break;
    case WordKind::scene:
        good = parseWhole(word, 0, intHighest, whole);
        break;
    case WordKind::whole:
        good = parseWhole(word, intLowest, intHighest, whole);
        break;
    case WordKind::times:
        good = parseWhole(word, 1, mostScriptCommands, whole);
        break;
    }
    if (good) {
        numbers.push_back(whole);
    }
    return good;
}

// Puts the offending word in the first {} of a row's fault. A fault without {} comes back
// unchanged, so rows may use a plain usage line.
std::string withWord(const std::string& fault, const std::string& word) {
    std::string message = fault;
    const std::size_t slot = message.find("{}");
    if (slot != std::string::npos) {
        message.replace(slot, 2, word);
    }
    return message;
}

// The pointer returned points into the table itself. It stays good because the tables passed here
// are constant and live until the program ends.
const Verb* findIn(const std::vector<Verb>& rows, std::string_view name) {
    auto row =
        std::find_if(rows.begin(), rows.end(), [&](const Verb& verb) { return verb.name == name; });
    return row == rows.end() ? nullptr : &*row;
}

// --- The steps -------------------------------------------------------------------------

Outcome runFrames(ScriptRun& run, const ScenarioCommand& command) {
    // Serves both frames and seconds, since reading has already turned seconds into frames. A
    // count of 0 runs nothing.
    for (std::int64_t i = 0; i < command.numbers[0]; ++i) {
        run.hooks.frame();
    }
    return Outcome::carryOn;
}

Outcome hold(ScriptRun& run, const ScenarioCommand& command) {
    // The line was accepted only because keyFromName knew this word, so the optional has a value
    // here. The key stays down across later commands until a release or a tap of it.
    run.engine.keys().set(*keyFromName(command.words[0]), true);
    return Outcome::carryOn;
}

Outcome release(ScriptRun& run, const ScenarioCommand& command) {
    run.engine.keys().set(*keyFromName(command.words[0]), false);
    return Outcome::carryOn;
}

// Held for exactly one frame, as a press of the key would be seen by the game.
Outcome tap(ScriptRun& run, const ScenarioCommand& command) {
    const Key key = *keyFromName(command.words[0]);
    run.engine.keys().set(key, true);
    run.hooks.frame();
    // The key is up afterwards even if an earlier hold had put it down.
    run.engine.keys().set(key, false);
    return Outcome::carryOn;
}

Outcome click(ScriptRun& run, const ScenarioCommand& command) {
    const std::string& name = command.words[0];
    Object* button = run.engine.scene().find(name);
    if (button == nullptr) {
        // fail throws, so the lines below it can count on button not being null.
        run.fail(command,
                 "no object \"" + name + "\" in scene " + std::to_string(run.engine.sceneIndex()));
    }
    if (!button->button) {
        run.fail(command, "object \"" + name + "\" is not a button");
    }
    const bool pressed = run.engine.press(*button);
    // A button that takes no press is not a fault: the script goes on, and only the text in done
    // tells the two cases apart.
    run.done = pressed ? "pressed " + name : name + " took no press (hidden or not interactable)";
    return Outcome::carryOn;
}

void checkCall(LineReading& line) {
    // A script calls on the first component of the class: it names no object.
    ParsedBinding call = parseBinding(line.command.words[0]);
    // Tested when the line is read, so a malformed name is reported with its line before the
    // command can run. A name with a target object is well formed elsewhere but refused here.
    if (!call.binding || !call.binding->targetObject.empty()) {
        line.fail("call takes Class.Operation");
    }
}

Outcome call(ScriptRun& run, const ScenarioCommand& command) {
    const Binding call = *parseBinding(command.words[0]).binding; // its form checked when read
    // Two different faults are told apart: here the class and operation are not known at all,
    // while below they are known but the engine found nothing in the current scene to call.
    if (registryFault(call)) {
        run.fail(command, "no operation " + command.words[0]);
    }
    if (!run.engine.call(call.className, call.operation)) {
        run.fail(command, "no " + call.className + " in scene " +
                              std::to_string(run.engine.sceneIndex()) + " to call " +
                              call.operation + " on");
    }
    return Outcome::carryOn;
}

Outcome load(ScriptRun& run, const ScenarioCommand& command) {
    run.engine.requestLoadFromOutside(static_cast<int>(command.numbers[0]));
    return Outcome::carryOn;
}

Outcome rig(ScriptRun& run, const ScenarioCommand& command) {
    // The values go in one at a time in the order written, so "rig 3 1 2" hands over 3 first.
    for (const std::int64_t value : command.numbers) {
        run.engine.random().rig(static_cast<int>(value));
    }
    return Outcome::carryOn;
}

Outcome network(ScriptRun& run, const ScenarioCommand& command) {
    // Reading let only "on" or "off" through, so anything that is not "on" means off. The other
    // two-choice steps compare with a single word for the same reason.
    run.services.network = command.words[0] == "on";
    return Outcome::carryOn;
}

Outcome leaderboard(ScriptRun& run, const ScenarioCommand& command) {
    run.services.leaderboardSucceeds = command.words[0] == "ok";
    return Outcome::carryOn;
}

Outcome screenshot(ScriptRun& run, const ScenarioCommand& command) {
    // The hook is tested before it is called, because calling an empty std::function throws
    // bad_function_call, which would carry no script line.
    if (!run.hooks.screenshot || !run.hooks.screenshot(command.words[0])) {
        run.fail(command, "no picture to save (screenshots need a run without --headless)");
    }
    return Outcome::carryOn;
}

Outcome dump(ScriptRun& run, const ScenarioCommand& command) {
    if (!run.hooks.dump || !run.hooks.dump(command.words[0])) {
        run.fail(command, "cannot write the dump " + command.words[0]);
    }
    return Outcome::carryOn;
}

Outcome key(ScriptRun& run, const ScenarioCommand& command) {
    if (!run.hooks.key) {
        run.fail(command, "no key handling in this run");
    }
    // Passes the rest of the line, not the first word, so that a name of several words reaches the
    // hook in one piece.
    if (!run.hooks.key(command.rest)) {
        run.fail(command, "no key is named \"" + command.rest +
                              "\" (key names as on a US keyboard: " +
                              "Return, Space, Tab, Shift+Tab, Escape, Up, A, F11, ...)");
    }
    return Outcome::carryOn;
}

Outcome keyChange(ScriptRun& run, const ScenarioCommand& command, bool down) {
    if (!run.hooks.keyChange) {
        run.fail(command, "no key handling in this run");
    }
    if (!run.hooks.keyChange(command.rest, down)) {
        run.fail(command, "no key is named \"" + command.rest + "\"");
    }
    return Outcome::carryOn;
}

Outcome keyDown(ScriptRun& run, const ScenarioCommand& command) {
    return keyChange(run, command, true);
}

Outcome keyUp(ScriptRun& run, const ScenarioCommand& command) {
    return keyChange(run, command, false);
}

Outcome button(ScriptRun& run, const ScenarioCommand& command) {
    if (!run.hooks.button) {
        run.fail(command, "no controller handling in this run");
    }
    if (!run.hooks.button(command.words[0])) {
        run.fail(command, "no controller button is named \"" + command.words[0] +
                              "\" (a, b, x, y, dpup, dpdown, dpleft, dpright, start, back, "
                              "leftshoulder, rightshoulder, ...)");
    }
    return Outcome::carryOn;
}

Outcome focus(ScriptRun& run, const ScenarioCommand& command) {
    // A run without a focus hook passes over the command and goes on, unlike key and button, which
    // stop the script when their hook is missing.
    if (run.hooks.focus) {
        run.hooks.focus(command.words[0] == "gained");
    }
    return Outcome::carryOn;
}

// A repeat's lines are kept once and run again from its end, so that a long run is as
// small in memory as it is on the page.
void openRepeat(LineReading& line) {
    // This runs before readLine stores the command, so the size of the list is the index the
    // repeat is about to get. The count of commands in one lap starts at 0.
    line.script.open.push_back({line.script.commands.size(), 0});
}

void closeRepeat(LineReading& line) {
    ScriptReading& script = line.script;
    if (script.open.empty()) {
        line.fail("end without a repeat");
    }
    const ScriptReading::OpenRepeat repeat = script.open.back();
    script.open.pop_back();
    ScenarioCommand& start = script.commands[repeat.index];
    // The end is not stored yet either, so the current size is its own index. With both partners
    // set, each of the pair can find the other.
    start.partner = script.commands.size();
    line.command.partner = repeat.index;
    // Each lap runs the lines and the end; the repeat itself was counted where it stands.
    script.countRun(start.numbers[0] * repeat.runsOnce, start.line);
}

Outcome startRepeat(ScriptRun& run, const ScenarioCommand& command) {
    // The innermost repeat is at the back. A nested repeat pushes a fresh count each time the
    // outer lap reaches it, so it runs in full every time.
    run.lapsLeft.push_back(command.numbers[0]);
    return Outcome::carryOn;
}

Outcome endOfRepeat(ScriptRun& run, const ScenarioCommand& command) {
    // The count includes the lap just finished. For "repeat 3" it goes to 2 and 1, jumping back
    // both times, then to 0, which lets the script go on: three laps.
    if (--run.lapsLeft.back() > 0) {
        // Jumps to the line after the repeat, not to the repeat, which would push a second count
        // and never finish.
        run.next = command.partner + 1;
    } else {
        // Uncovers the count of the enclosing repeat, which its own end will use next.
        run.lapsLeft.pop_back();
    }
    return Outcome::carryOn;
}

// --- The forms of ads and expect --------------------------------------------------------

constexpr std::string_view adsUsage =
    "ads rewarded loaded|none, ads interstitial fill|none or ads placement NAME ready|none";

// The forms of ads. In a command the form's name is words[0], so a form's own arguments start at
// words[1].
const std::vector<Verb>& adverts() {
    static const std::vector<Verb> rows{
        {.name = "rewarded",
         .arguments = {{WordKind::choice, "loaded|none"}},
         .fault = std::string(adsUsage),
         .run =
             [](ScriptRun& run, const ScenarioCommand& command) {
                 run.services.rewardedFills = command.words[1] == "loaded";
                 return Outcome::carryOn;
             }},
        {.name = "interstitial",
         .arguments = {{WordKind::choice, "fill|none"}},
         .fault = std::string(adsUsage),
         .run =
             [](ScriptRun& run, const ScenarioCommand& command) {
                 run.services.interstitialFills = command.words[1] == "fill";
                 return Outcome::carryOn;
             }},
        {.name = "placement",
         .arguments = {{WordKind::any}, {WordKind::choice, "ready|none"}},
         .fault = std::string(adsUsage),
         .run =
             [](ScriptRun& run, const ScenarioCommand& command) {
                 run.services.placementReady[command.words[1]] = command.words[2] == "ready";
                 return Outcome::carryOn;
             }},
    };
    return rows;
}

// An expected text is the rest of the line after the name.
void takeText(LineReading& line) {
    // Replaces the rest set by readLine, which still began with the form and the name. The three
    // words skipped are expect, the form and the name.
    line.command.rest = restAfter(line.text, 3);
}

// A stored value or a static is never empty: the text must be there.
void takeValue(LineReading& line) {
    takeText(line);
    // The test comes before any quotes are removed, so a value written as "" passes and is
    // compared as the empty text.
    if (line.command.rest.empty()) {
        line.fail("expect " + line.command.words[0] + " needs a value");
    }
}

Outcome expectLabel(ScriptRun& run, const ScenarioCommand& command) {
    const std::string& name = command.words[1];
    std::string expected = expectedText(command.rest);
    Object* label = run.engine.scene().find(name);
    std::string found = label == nullptr ? "(no such object)" : label->textValue();
    // The null test is needed besides the comparison: a script that expects the text "(no such
    // object)" must not pass because the label is missing.
    if (label == nullptr || found != expected) {
        return run.mismatch(command, "label " + name, expected, found);
    }
    return Outcome::carryOn;
}

Outcome expectActive(ScriptRun& run, const ScenarioCommand& command) {
    const std::string& name = command.words[1];
    Object* object = run.engine.scene().find(name);
    std::string found =
        object == nullptr ? "(no such object)" : (object->activeInHierarchy() ? "true" : "false");
    // A missing object gives a text that is neither true nor false, so it fails both expectations
    // and "active NAME false" does not pass for it.
    if (found != command.words[2]) {
        return run.mismatch(command, name + " active", command.words[2], found);
    }
    return Outcome::carryOn;
}

Outcome expectScene(ScriptRun& run, const ScenarioCommand& command) {
    if (run.engine.sceneIndex() != command.numbers[0]) {
        return run.mismatch(command, "the scene", std::to_string(command.numbers[0]),
                            std::to_string(run.engine.sceneIndex()));
    }
    return Outcome::carryOn;
}

Outcome expectStore(ScriptRun& run, const ScenarioCommand& command) {
    const std::string& key = command.words[1];
    std::string expected = expectedText(command.rest);
    const auto& values = run.engine.store().values();
    auto value = values.find(key);
    // A missing key is compared as the text "(absent)", so "expect store KEY (absent)" holds when
    // nothing is stored. Integers are compared in their decimal form, so "07" does not match 7.
    std::string found = value == values.end() ? "(absent)"
                        : std::holds_alternative<std::int32_t>(value->second)
                            ? std::to_string(std::get<std::int32_t>(value->second))
                            : std::get<std::string>(value->second);
    if (found != expected) {
        return run.mismatch(command, "store " + key, expected, found);
    }
    return Outcome::carryOn;
}

Outcome expectStatic(ScriptRun& run, const ScenarioCommand& command) {
    const std::string& name = command.words[1];
    std::string expected = expectedText(command.rest);
    bool known = false;
    std::string found = staticText(run.engine, name, known);
    if (!known) {
        // An unknown static throws, where a wrong value is only a failed expectation: a misspelt
        // name is a fault of the script.
        run.fail(command, "no shared static " + name);
    }
    // A number is the same number however it is written (0.5 and .50).
    double expectedNumber = 0;
    double foundNumber = 0;
    // Both texts must be whole numbers or fractions in full for this to count; otherwise only an
    // exact match passes. The difference allowed is absolute: 0.5 matches 0.5000004 but not
    // 0.50001.
    bool sameNumber = parseNumber(expected, expectedNumber) && parseNumber(found, foundNumber) &&
                      std::fabs(expectedNumber - foundNumber) < 1e-6;
    if (found != expected && !sameNumber) {
        return run.mismatch(command, "static " + name, expected, found);
    }
    return Outcome::carryOn;
}

const std::vector<Verb>& expectations() {
    // label, store and static need no fault text: the expect row already demands two words, and
    // words of kind any always fit, so checkWords has nothing to report for them.
    static const std::vector<Verb> rows{
        {.name = "label",
         .arguments = {{WordKind::any}},
         .mostWords = manyWords,
         .check = takeText,
         .run = expectLabel},
        {.name = "active",
         .arguments = {{WordKind::any}, {WordKind::choice, "true|false"}},
         .fault = "expect active NAME true|false",
         .run = expectActive},
        {.name = "scene",
         .arguments = {{WordKind::scene}},
         .fault = "expect scene N (a scene number of 0 or more)",
         .run = expectScene},
        {.name = "store",
         .arguments = {{WordKind::any}},
         .mostWords = manyWords,
         .check = takeValue,
         .run = expectStore},
        {.name = "static",
         .arguments = {{WordKind::any}},
         .mostWords = manyWords,
         .check = takeValue,
         .run = expectStatic},
    };
    return rows;
}

// --- The verbs --------------------------------------------------------------------------

constexpr std::string_view unknownKey = "unknown key \"{}\" (Up, Down, Left, Right or P)";

const std::vector<Verb>& verbs() {
    // A row without mostWords takes exactly as many words as it has arguments. A row with forms
    // has no run of its own, because rowOf goes on to the form's row. The other tables are statics
    // inside functions, built when first asked for, so the pointers to them do not depend on the
    // order in which globals are set up.
    static const std::vector<Verb> rows{
        {.name = "frames",
         .arguments = {{WordKind::frameCount}},
         .fault = "frames takes a whole number from 0 to " + std::to_string(mostScriptFrames),
         .run = runFrames},
        {.name = "seconds",
         .arguments = {{WordKind::seconds}},
         .fault = "seconds takes a number from 0 to " +
                  std::to_string(static_cast<std::int64_t>(mostSeconds)),
         .run = runFrames},
        {.name = "hold",
         .arguments = {{WordKind::key}},
         .fault = std::string(unknownKey),
         .run = hold},
        {.name = "release",
         .arguments = {{WordKind::key}},
         .fault = std::string(unknownKey),
         .run = release},
        {.name = "tap",
         .arguments = {{WordKind::key}},
         .fault = std::string(unknownKey),
         .run = tap},
        {.name = "click", .arguments = {{WordKind::any}}, .run = click},
        {.name = "call", .arguments = {{WordKind::any}}, .check = checkCall, .run = call},
        {.name = "load",
         .arguments = {{WordKind::scene}},
         .fault = "load takes a scene number of 0 or more",
         .run = load},
        {.name = "rig",
         .arguments = {{WordKind::whole}},
         .mostWords = manyWords,
         .fault = "rig takes whole numbers from " + std::to_string(intLowest) + " to " +
                  std::to_string(intHighest) + ", not \"{}\"",
         .run = rig},
        {.name = "network",
         .arguments = {{WordKind::choice, "on|off"}},
         .fault = "network on|off",
         .run = network},
        {.name = "ads",
         .arguments = {{WordKind::any}, {WordKind::any}},
         .mostWords = 3,
         .fault = std::string(adsUsage),
         .forms = &adverts()},
        {.name = "leaderboard",
         .arguments = {{WordKind::choice, "ok|fail"}},
         .fault = "leaderboard ok|fail",
         .run = leaderboard},
        {.name = "screenshot", .arguments = {{WordKind::any}}, .run = screenshot},
        {.name = "dump", .arguments = {{WordKind::any}}, .run = dump},
        // A key name may be two words (Keypad Enter); the step takes the rest of the line.
        {.name = "key", .arguments = {{WordKind::any}}, .mostWords = 3, .run = key},
        {.name = "keydown", .arguments = {{WordKind::any}}, .mostWords = 3, .run = keyDown},
        {.name = "keyup", .arguments = {{WordKind::any}}, .mostWords = 3, .run = keyUp},
        {.name = "button", .arguments = {{WordKind::any}}, .run = button},
        {.name = "focus",
         .arguments = {{WordKind::choice, "lost|gained"}},
         .fault = "focus lost|gained",
         .run = focus},
        {.name = "expect",
         .arguments = {{WordKind::any}, {WordKind::any}},
         .mostWords = manyWords,
         .fault = "unknown expectation \"{}\" (label, active, scene, store, static)",
         .forms = &expectations()},
        {.name = "repeat",
         .arguments = {{WordKind::times}},
         .fault = "repeat takes a whole number from 1 to " + std::to_string(mostScriptCommands),
         .check = openRepeat,
         .run = startRepeat},
        {.name = "end", .check = closeRepeat, .run = endOfRepeat},
    };
    return rows;
}

// Checks the words of a command from `first` against the row, fills the command's numbers
// and runs the row's own check; `wrongCount` is the error for too few or too many words.
void checkWords(const Verb& row, LineReading& line, std::size_t first,
                const std::string& wrongCount) {
    const std::vector<std::string>& words = line.command.words;
    const std::size_t fewest = row.arguments.size();
    const std::size_t most = row.mostWords == 0 ? fewest : static_cast<std::size_t>(row.mostWords);
    // first is 0 for a verb and 1 for a form, whose name has already been used up. It cannot
    // exceed the number of words, as the rows with forms demand at least two.
    const std::size_t count = words.size() - first;
    if (count < fewest || count > most) {
        line.fail(wrongCount);
    }
    if (row.forms != nullptr) {
        const Verb* form = findIn(*row.forms, words[first]);
        if (form == nullptr) {
            line.fail(withWord(row.fault, words[first]));
        }
        // The form does the rest of the checking, and its fault doubles as its word-count error:
        // "expect active Door" has enough words for expect but one too few for active, so it gets
        // the usage line of active.
        checkWords(*form, line, first + 1, form->fault);
        return;
    }
    for (std::size_t i = first; i < words.size(); ++i) {
        // Words beyond the listed arguments are checked as the last one, so each value of "rig 4 5
        // 6" must be a whole number. For a row with no arguments the count is 0 and the loop never
        // runs, so fewest - 1 cannot wrap round.
        const Argument& argument = row.arguments[std::min(i - first, fewest - 1)];
        if (!fits(argument, words[i], line.command.numbers)) {
            line.fail(withWord(row.fault, words[i]));
        }
    }
    if (row.check != nullptr) {
        // Runs last, since openRepeat and the others may rely on the words and numbers having
        // passed.
        row.check(line);
    }
}

} // namespace

void ScriptReading::readLine(int line, const std::string& text) {
    std::vector<std::string> words = splitWords(text);
    if (words.empty()) {
        return;
    }
    const Verb* verb = findVerb(words[0]);
    if (verb == nullptr) {
        throw ScenarioError(file, line, "unknown command \"" + words[0] + "\"");
    }
    ScenarioCommand command{
        line, words[0], {words.begin() + 1, words.end()}, restAfter(text, 1), {}};
    // Counted before the row's check, while the open repeats are still as the line found them: a
    // repeat counts towards what encloses it, and an end towards the repeat it closes.
    countRun(1, line);
    LineReading reading{*this, command, text};
    checkWords(*verb, reading, 0, "wrong number of words for \"" + words[0] + "\"");
    // Stored only when every check has passed, and after them, because the checks for repeat and
    // end take the present size of the list as this command's index.
    commands.push_back(std::move(command));
}

void ScriptReading::finish() const {
    if (!open.empty()) {
        // With several repeats open, the innermost one is named.
        throw ScenarioError(file, commands[open.back().index].line, "repeat without an end");
    }
}

void ScriptReading::countRun(std::int64_t count, int line) {
    // While a repeat is open its commands are counted for a single lap, and closeRepeat multiplies
    // them out into the level above. "repeat 3", "frames 1", "end" counts 2 for a lap, then 3 * 2
    // = 6 and the repeat itself: 7 in all.
    std::int64_t& runs = open.empty() ? runsOutside : open.back().runsOnce;
    runs += count;
    // Exactly the limit is allowed. Testing at every level also keeps closeRepeat's product small:
    // at most ten million laps of ten million commands, which fits 64 bits easily.
    if (runs > mostScriptCommands) {
        throw ScenarioError(file, line,
                            "the repeats run more than " + std::to_string(mostScriptCommands) +
                                " commands");
    }
}

void LineReading::fail(const std::string& message) const {
    throw ScenarioError(script.file, command.line, message);
}

// Ends the run by throwing, for faults that leave a step unable to do its work. A value that
// differs from the expected one goes through mismatch instead.
void ScriptRun::fail(const ScenarioCommand& command, const std::string& message) const {
    throw ScenarioError(file, command.line, message);
}

Outcome ScriptRun::mismatch(const ScenarioCommand& command, const std::string& what,
                            const std::string& expected, const std::string& found) const {
    // Only prints and returns the outcome, so the caller decides whether to stop. Without a report
    // stream the message goes to standard error.
    std::ostream& out = report != nullptr ? *report : std::cerr;
    out << file << ":" << command.line << ": expected " << what << " to be \"" << expected
        << "\", found \"" << found << "\" (scene " << engine.sceneIndex() << ", frame "
        << engine.frameCount() << ")\n";
    return Outcome::expectationFailed;
}

const Verb* findVerb(std::string_view name) {
    return findIn(verbs(), name);
}

const Verb& rowOf(const ScenarioCommand& command) {
    // Takes only commands that readLine accepted: neither lookup is tested for null, since reading
    // has already found both the verb and the form.
    const Verb& verb = *findVerb(command.verb);
    // For "expect label Title" the verb leads to the expect row, and words[0], "label", to the row
    // whose step is expectLabel.
    return verb.forms == nullptr ? verb : *findIn(*verb.forms, command.words[0]);
}

} // namespace engine
