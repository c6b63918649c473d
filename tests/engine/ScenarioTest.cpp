// Scenario scripts: tap and repeat run as the lines they stand for, and a bad repeat is
// refused with its file and line before anything runs.
#include "engine/Scenario.hpp"
#include "Probe.hpp"
#include "support/World.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using probe::ProbeScript;

namespace {

// The object's name is part of each recorded event, so a call of Mark is recorded as "mark A".
const char* probeScene = R"({ "objects": [ { "name": "A", "components": ["ProbeScript"] } ] })";

// What a script did: the keys held in each frame it ran ('U' for Up, 'R' for Right, '.'
// for none), the marks it called, and whether a key was left held at its end.
struct Trace {
    std::string frames;
    int marks = 0;
    bool leftHeld = false;
    bool operator==(const Trace&) const = default;
};

// Lets googletest print both traces in readable form when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Trace& trace) {
    return out << "frames \"" << trace.frames << "\", " << trace.marks << " marks"
               << (trace.leftHeld ? ", a key left held" : "");
}

// The probe scene in a world of its own, with the hooks a scripted run gives a script.
struct ScriptedWorld {
    // The events are cleared after the start, which drops "awake A" and anything recorded by an
    // earlier world. The frame hook keeps a pointer to this object, so a ScriptedWorld must stay
    // where it was built.
    ScriptedWorld() {
        world.useScene(2, probeScene);
        world.start(2);
        ProbeScript::events.clear();
        hooks.frame = [this] {
            if (beforeFrame) {
                // Called before the engine's frame, so an observer sees the keys as that frame
                // will find them.
                beforeFrame();
            }
            world.engine->frame();
        };
    }
    // The whole script is parsed before its first command runs, so a parse error is thrown with no
    // frame run.
    int run(const std::string& script, const std::string& fileName) {
        return engine::Scenario::parse(script, fileName).run(*world.engine, *world.services, hooks);
    }

    support::World world;
    std::function<void()> beforeFrame;
    engine::Scenario::Hooks hooks;
};

// Runs a script in a fresh world and notes what could be seen from outside. A frame with both keys
// held adds "UR", so the text can be longer than the number of frames.
Trace traceOf(const std::string& script) {
    ScriptedWorld scripted;
    const engine::KeyState& keys = scripted.world.engine->keys();
    Trace trace;
    scripted.beforeFrame = [&] {
        std::string held;
        held += keys.held(engine::Key::Up) ? "U" : "";
        held += keys.held(engine::Key::Right) ? "R" : "";
        trace.frames += held.empty() ? "." : held;
    };
    // Status 0 is needed for a fair comparison: a script that stopped at a failed expect would
    // leave a short trace.
    EXPECT_EQ(scripted.run(script, "trace.scn"), 0) << script;
    trace.marks = probe::count("mark A");
    trace.leftHeld = keys.held(engine::Key::Up) || keys.held(engine::Key::Right);
    return trace;
}

struct SameRunCase {
    const char* name;
    const char* compact;
    const char* writtenOut;
};

class CompactForm : public testing::TestWithParam<SameRunCase> {};

TEST_P(CompactForm, RunsAsTheLinesItStandsFor) {
    const SameRunCase& c = GetParam();
    const Trace compact = traceOf(c.compact);
    EXPECT_EQ(compact, traceOf(c.writtenOut));
    // Two scripts that ran nothing would also compare equal, so at least one frame is required.
    EXPECT_FALSE(compact.frames.empty());
}

// A tap presses its key, runs one frame and releases it, so the first row gives ".U..". The tap of
// a held key gives "RR.", since its release also ends the earlier hold. The tap of Right while Up
// is held gives "UR.". In the nested row each outer lap is three taps and two idle frames, which
// makes "UUU..UUU..".
INSTANTIATE_TEST_SUITE_P(
    Scripts, CompactForm,
    testing::Values(
        SameRunCase{"a tap holds its key for the one frame it runs", "frames 1\ntap Up\nframes 2\n",
                    "frames 1\nhold Up\nframes 1\nrelease Up\nframes 2\n"},
        SameRunCase{"a tap of a held key lets it go", "hold Right\nframes 1\ntap Right\nframes 1\n",
                    "hold Right\nframes 2\nrelease Right\nframes 1\n"},
        SameRunCase{"a tap while another key is held", "hold Up\ntap Right\nrelease Up\nframes 1\n",
                    "hold Up\nhold Right\nframes 1\nrelease Right\nrelease Up\nframes 1\n"},
        SameRunCase{"a repeat runs its lines that many times",
                    "repeat 3\ntap Right\nframes 2\ncall ProbeScript.Mark\nend\nframes 1\n",
                    "tap Right\nframes 2\ncall ProbeScript.Mark\n"
                    "tap Right\nframes 2\ncall ProbeScript.Mark\n"
                    "tap Right\nframes 2\ncall ProbeScript.Mark\nframes 1\n"},
        SameRunCase{"nested repeats multiply",
                    "repeat 2\n  repeat 3\n    tap Up\n  end\n  frames 2 # a pause\nend\n",
                    "tap Up\ntap Up\ntap Up\nframes 2\ntap Up\ntap Up\ntap Up\nframes 2\n"},
        SameRunCase{"a repeat after a repeat starts again from one lap",
                    "repeat 2\ncall ProbeScript.Mark\nend\nrepeat 1\ntap Up\nend\n"
                    "repeat 2\nframes 1\nend\n",
                    "call ProbeScript.Mark\ncall ProbeScript.Mark\ntap Up\nframes 2\n"},
        SameRunCase{"a repeat whose lines run no frame",
                    "repeat 4\nrepeat 2\nend\ncall ProbeScript.Mark\nend\nframes 1\n",
                    "call ProbeScript.Mark\ncall ProbeScript.Mark\ncall ProbeScript.Mark\n"
                    "call ProbeScript.Mark\nframes 1\n"}),
    [](const testing::TestParamInfo<SameRunCase>& info) {
        // The index is used because googletest accepts only letters, digits and underscores in a
        // generated name, and the descriptions contain spaces.
        return "Case" + std::to_string(info.index);
    });

TEST(CompactForm, AFaultInARepeatNamesTheLineAsWritten) {
    ScriptedWorld scripted;
    int frames = 0;
    scripted.beforeFrame = [&] { ++frames; };
    try {
        scripted.run("frames 1\nrepeat 2\n  frames 3\n  click Nowhere\nend\n", "r.scn");
        FAIL() << "the click on nothing ran";
    } catch (const engine::ScenarioError& error) {
        EXPECT_STREQ(error.what(), "r.scn:4: no object \"Nowhere\" in scene 2");
    }
    // One frame before the repeat and three in its first lap make 4; a second lap would have
    // brought it to 7.
    EXPECT_EQ(frames, 4) << "the first lap stopped at the click";
}

struct BadScriptCase {
    const char* name;
    // An owned string, unlike the other members, because one row joins its text together at run
    // time.
    std::string script;
    const char* error;
};

std::string lines(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += line;
    }
    return text;
}

class BadRepeat : public testing::TestWithParam<BadScriptCase> {};

TEST_P(BadRepeat, IsRefusedWithItsFileAndLine) {
    const BadScriptCase& c = GetParam();
    try {
        // Only parse is called, so the refusal cannot depend on a world or on anything the script
        // would have done.
        engine::Scenario::parse(c.script, "bad.scn");
        FAIL() << "parsed: " << c.script;
    } catch (const engine::ScenarioError& error) {
        EXPECT_STREQ(error.what(), c.error);
    }
}

const char* badTimes = "bad.scn:2: repeat takes a whole number from 1 to 10000000";

INSTANTIATE_TEST_SUITE_P(
    Scripts, BadRepeat,
    testing::Values(
        BadScriptCase{"no end", "frames 1\nrepeat 2\nframes 1\n",
                      "bad.scn:2: repeat without an end"},
        BadScriptCase{"the outer repeat has no end", "repeat 2\nrepeat 3\nframes 1\nend\n",
                      "bad.scn:1: repeat without an end"},
        BadScriptCase{"the inner repeat has no end", "repeat 2\nframes 1\nrepeat 3\nframes 1\n",
                      "bad.scn:3: repeat without an end"},
        BadScriptCase{"an end of nothing", "frames 1\n\nend\n", "bad.scn:3: end without a repeat"},
        BadScriptCase{"one end too many", "repeat 2\nend\nend\n",
                      "bad.scn:3: end without a repeat"},
        BadScriptCase{"an end with words", "repeat 2\nend 2\n",
                      "bad.scn:2: wrong number of words for \"end\""},
        BadScriptCase{"a repeat of no times", "frames 1\nrepeat 0\nend\n", badTimes},
        BadScriptCase{"a repeat below zero", "frames 1\nrepeat -3\nend\n", badTimes},
        BadScriptCase{"a repeat not whole", "frames 1\nrepeat 1.5\nend\n", badTimes},
        BadScriptCase{"a repeat of words", "frames 1\nrepeat often\nend\n", badTimes},
        BadScriptCase{"a repeat beyond the bound", "frames 1\nrepeat 10000001\nend\n", badTimes},
        BadScriptCase{"a repeat without its count", "frames 1\nrepeat\nend\n",
                      "bad.scn:2: wrong number of words for \"repeat\""},
        BadScriptCase{"nested repeats past the bound",
                      "repeat 10000\nrepeat 10000\nframes 1\nend\nend\n",
                      "bad.scn:1: the repeats run more than 10000000 commands"},
        BadScriptCase{"empty repeats nested deep",
                      lines("repeat 10000000\n", 40) + lines("end\n", 40),
                      "bad.scn:40: the repeats run more than 10000000 commands"},
        BadScriptCase{"one command past the bound",
                      "repeat 4999999\nframes 1\nend\nframes 1\nframes 1\n",
                      "bad.scn:5: the repeats run more than 10000000 commands"},
        BadScriptCase{"a tap of no key", "tap\n", "bad.scn:1: wrong number of words for \"tap\""},
        BadScriptCase{"a tap of an unknown key", "repeat 2\ntap Space\nend\n",
                      "bad.scn:2: unknown key \"Space\" (Up, Down, Left, Right or P)"}),
    [](const testing::TestParamInfo<BadScriptCase>& info) {
        return "Case" + std::to_string(info.index);
    });

TEST(BadRepeat, AScriptThatRunsExactlyTheBoundIsRead) {
    // 1 repeat + 4,999,999 laps of a frames and the end + 1 frames: ten million commands.
    const engine::Scenario scenario =
        engine::Scenario::parse("repeat 4999999\nframes 1\nend\nframes 1\n", "bound.scn");
    // Repeat, frames, end and frames: the laps are run from these four and not written out, so a
    // large count costs no memory.
    EXPECT_EQ(scenario.commands().size(), 4u) << "the lines of a repeat are kept once";
}

} // namespace
