// Forged and damaged replays are each refused with their reason, and a real run checks.
// The real run is recorded here, by the program playing a survival run through its
// controls, so the table holds whatever the content is.
#include "app/Program.hpp"
#include "app/replay/ReplayCheck.hpp"

#include "engine/Json.hpp"
#include "engine/Registry.hpp"
#include "engine/Replay.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::Json;
using Kind = app::ReplayVerdict::Kind;

// One real survival run, recorded once for the whole table.
const std::string& realSurvivalRun() {
    // The lambda runs on the first call only, so the game is played once in a process and later
    // callers share the text. A single table row run alone still pays for the recording.
    static const std::string text = [] {
        // The process id keeps test programs running at the same time out of one another's folder.
        fs::path data =
            fs::temp_directory_path() / ("hoverboard-forgery-" + std::to_string(::getpid()));
        fs::create_directories(data);
        // The registry is one for the whole process, so what earlier tests left in it would
        // otherwise become part of the recorded start.
        engine::Registry::instance().resetAllStatics();
        std::vector<std::string> arguments{"hoverboard",
                                           "--script",
                                           std::string(SCENARIO_DIR) +
                                               "/../replays/scenarios/survival_until_caught.scn",
                                           "--headless",
                                           "--data-dir",
                                           data.string()};
        std::vector<char*> argv;
        // The pointers lead into the strings of arguments, so that vector must not grow or change
        // until runProgram has returned.
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        testing::internal::CaptureStderr();
        int status = app::runProgram(static_cast<int>(argv.size()), argv.data());
        testing::internal::GetCapturedStderr();
        std::string recorded;
        // The iterator throws if the run left no such folder. An empty folder leaves the text
        // empty, which then fails where document() parses it.
        for (const auto& entry : fs::directory_iterator(data / "replays" / "recent")) {
            std::ifstream file(entry.path());
            recorded.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        fs::remove_all(data);
        // An ASSERT cannot stand here, because it returns nothing from a lambda that must return a
        // string. On failure the text is still handed on.
        EXPECT_EQ(status, 0);
        return recorded;
    }();
    return text;
}

// A fresh parse for each caller, so an edit made for one forgery never reaches the next.
Json document() {
    return Json::parse(realSurvivalRun());
}

// Writes the key log together with a matching check, the CRC-32 of its text as eight hex digits
// with leading zeros. Forgeries made this way get past the check, so they must be refused for
// another reason.
void setKeys(Json& replay, const std::string& keys) {
    char check[16];
    std::snprintf(check, sizeof check, "%08x", static_cast<unsigned>(engine::crc32(keys)));
    replay.set("keys", Json(keys));
    replay.set("keysCheck", Json(std::string(check)));
}

// The cast gives a reference into the replay itself, not a copy, so it is valid only while that
// replay lives. There is no test for a missing start: the recording has to hold one.
Json& start(Json& replay) {
    return const_cast<Json&>(*replay.find("start"));
}

// A row holds a function rather than the forged text, so building the table at program start does
// not play the game.
struct Forgery {
    const char* name;
    std::function<std::string()> make; // the forged file's text
    Kind kind;
    const char* code;
};

std::string edited(const std::function<void(Json&)>& edit) {
    Json replay = document();
    edit(replay);
    return replay.dump();
}

const Forgery forgeries[] = {
    {"a day of survival claimed for a short run",
     [] {
         // Keys, check and frame count stay as recorded, so the file is still well formed and only
         // playing it again can show the claim to be wrong.
         return edited([](Json& replay) {
             const_cast<Json&>(*replay.find("outcome")).set("survivalSeconds", Json(86400));
         });
     },
     Kind::mismatch, "mismatch"},
    {"a win claimed for a loss",
     [] {
         return edited([](Json& replay) {
             Json& outcome = const_cast<Json&>(*replay.find("outcome"));
             outcome.set("scene", Json(3));
             outcome.set("result", Json("win"));
         });
     },
     Kind::mismatch, "mismatch"},
    {"keys edited, their check left",
     [] {
         return edited([](Json& replay) {
             std::string keys = replay.find("keys")->asString();
             // Choosing by the present letter makes sure that it changes: an 'a' becomes 'b', and
             // whatever else becomes 'a'.
             keys[0] = keys[0] == 'a' ? 'b' : 'a';
             replay.set("keys", Json(keys));
         });
     },
     Kind::unreadable, "unreadable"},
    {"keys edited, their check made again",
     [] {
         return edited([](Json& replay) {
             // A letter and a count describe one stretch of frames: for a run of 300 the log
             // becomes "b300". The frames field still agrees with it, so the file can be read and
             // fails only when played.
             long frames = static_cast<long>(replay.find("frames")->asNumber());
             setKeys(replay, "b" + std::to_string(frames)); // Down held throughout
         });
     },
     Kind::mismatch, "mismatch"},
    {"another seed",
     [] { return edited([](Json& replay) { start(replay).set("seed", Json("987654321")); }); },
     Kind::mismatch, "mismatch"},
    {"a file cut short", [] { return realSurvivalRun().substr(0, realSurvivalRun().size() / 2); },
     Kind::unreadable, "unreadable"},
    {"frames claimed beyond the key log",
     [] {
         return edited([](Json& replay) {
             // The key log is untouched, so a run of 300 now claims 310 frames with keys for 300.
             replay.set("frames", Json(replay.find("frames")->asNumber() + 10));
         });
     },
     Kind::unreadable, "unreadable"},
    {"a costume the saved values do not hold",
     [] {
         return edited([](Json& replay) {
             const_cast<Json&>(*start(replay).find("statics"))
                 .set("PlayerScript.PlayerCustume", Json("FireP"));
         });
     },
     Kind::mismatch, "bad-start"},
    {"another version",
     [] { return edited([](Json& replay) { replay.set("game", Json("0.0.1")); }); },
     Kind::unreadable, "other-version"},
    {"a newer format", [] { return edited([](Json& replay) { replay.set("format", Json(99)); }); },
     Kind::unreadable, "unreadable"},
    {"other content",
     [] { return edited([](Json& replay) { replay.set("content", Json("0123456789abcdef")); }); },
     Kind::unreadable, "other-content"},
    {"oversized",
     [] {
         std::string text = realSurvivalRun();
         // The padding alone has the largest size allowed, so the text is over the limit however
         // short the recording is.
         text.insert(text.size() - 2, std::string(engine::largestReplayBytes, ' '));
         return text;
     },
     Kind::unreadable, "unreadable"},
    {"never ends: more frames than the longest run a board accepts",
     [] {
         return edited([](Json& replay) {
             // One frame over the limit, with log, check and count in agreement, so the length is
             // the only thing left to refuse.
             long frames = app::mostReplayFrames + 1;
             setKeys(replay, "a" + std::to_string(frames));
             replay.set("frames", Json(static_cast<std::int64_t>(frames)));
         });
     },
     Kind::mismatch, "too-long"},
    {"never ends: a trillion frames in a few bytes, refused before they are unpacked",
     [] {
         return edited([](Json& replay) {
             // The log and the count disagree here too, yet the expected code is too-long and not
             // unreadable: the limit has to be applied before the two are compared.
             setKeys(replay, "a999999999");
             replay.set("frames", Json(static_cast<std::int64_t>(1'000'000'000'000)));
         });
     },
     Kind::mismatch, "too-long"},
    {"a day of frames for a run that ends in seconds",
     [] {
         return edited([](Json& replay) {
             // 86400 seconds at 60 frames each are 5,184,000 frames. The code expected is inputs,
             // not too-long, so this row needs mostReplayFrames to be at least that many.
             long frames = 86400L * 60;
             setKeys(replay, "a" + std::to_string(frames));
             replay.set("frames", Json(static_cast<std::int64_t>(frames)));
             const_cast<Json&>(*replay.find("outcome")).set("survivalSeconds", Json(86400));
         });
     },
     Kind::mismatch, "inputs"},
    {"an operation called by a script",
     [] {
         return edited([](Json& replay) {
             Json::Array& events = const_cast<Json&>(*replay.find("events")).asArray();
             // At the front and with a leading 0, the entry comes before whatever was recorded.
             events.insert(events.begin(),
                           Json(Json::Array{Json(0), Json("call"), Json("CoinsScript.BuyRock")}));
         });
     },
     Kind::mismatch, "scripted"},
    {"a press of an object the scene does not have there",
     [] {
         return edited([](Json& replay) {
             Json::Array& events = const_cast<Json&>(*replay.find("events")).asArray();
             events.insert(events.begin(),
                           Json(Json::Array{Json(0), Json("press"), Json(3), Json("WinButton")}));
         });
     },
     Kind::mismatch, "inputs"},
    {"a static the game does not have",
     [] {
         return edited([](Json& replay) {
             // The name is new to the statics, so this adds an entry where the costume row above
             // changes one.
             const_cast<Json&>(*start(replay).find("statics")).set("NoScript.Field", Json(1));
         });
     },
     Kind::mismatch, "inputs"},
};

// GoogleTest finds this by its name and the namespace of Forgery. Without it a failing row would
// be shown as raw bytes.
void PrintTo(const Forgery& forgery, std::ostream* out) {
    *out << forgery.name;
}

class ReplayForgery : public testing::TestWithParam<Forgery> {};

TEST(ReplayCheck, TheRealRunMatches) {
    // The recording goes in unedited. If this test fails, the refusals in the table prove nothing,
    // since the edits may not be their cause.
    app::ReplayVerdict verdict = app::checkReplayText(realSurvivalRun(), HOVERBOARD_CONTENT_DIR);
    EXPECT_EQ(verdict.code, "match") << verdict.reason;
    EXPECT_EQ(verdict.exitStatus(), 0);
    // The row that claims a win is a forgery only because the real run was lost.
    EXPECT_EQ(verdict.played.find("result")->asString(), "loss");
}

TEST_P(ReplayForgery, IsRefusedWithItsReason) {
    const Forgery& forgery = GetParam();
    app::ReplayVerdict verdict = app::checkReplayText(forgery.make(), HOVERBOARD_CONTENT_DIR);
    EXPECT_EQ(verdict.code, forgery.code) << forgery.name << ": " << verdict.reason;
    EXPECT_EQ(verdict.kind, forgery.kind) << forgery.name << ": " << verdict.reason;
    // Both kinds, mismatch and unreadable, must give a status that a calling program can tell from
    // a match.
    EXPECT_NE(verdict.exitStatus(), 0);
}

// The rows are numbered from 0 in table order, so a row put in the middle renames the tests after
// it.
INSTANTIATE_TEST_SUITE_P(Table, ReplayForgery, testing::ValuesIn(forgeries));

} // namespace
