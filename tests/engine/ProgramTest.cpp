// The program's scripted mode: exit statuses, errors with file and line, the dump.
#include "app/Program.hpp"
#include "engine/Json.hpp"
#include "support/TextFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A folder for one test, removed with all that a run wrote into it. Process id and counter keep
// the names apart between processes and within one.
struct TempFolder {
    fs::path path;
    TempFolder() {
        path = fs::temp_directory_path() /
               ("hoverboard-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    // Gives the full path, ready to be a flag's value. The unnamed stream closes with the
    // statement, so the program finds the whole text.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name) << text;
        return (path / name).string();
    }
    static inline int counter = 0;
};

// Runs the program inside the test process, not in a child, and returns its exit status. `errors`
// is replaced by each run, not added to, so a check sees only the text of the latest run.
int run(std::vector<std::string> arguments, std::string* errors = nullptr) {
    arguments.insert(arguments.begin(), "hoverboard");
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        // The pointers lead into `arguments`, which stays unchanged until runProgram is back.
        argv.push_back(argument.data());
    }
    // GoogleTest allows one capture of stderr at a time, so each start must be matched by the
    // fetch below before the next run.
    testing::internal::CaptureStderr();
    int status = app::runProgram(static_cast<int>(argv.size()), argv.data());
    std::string captured = testing::internal::GetCapturedStderr();
    if (errors != nullptr) {
        *errors = captured;
    }
    return status;
}

struct ScriptCase {
    const char* what;
    const char* script;
    // 0 when the script ran and its expects held, 1 when an expect failed, 2 when the script or
    // the flags could not be carried out.
    int status;
    const char* message; // part of what stderr must say
};

class ScriptStatusTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptStatusTest, ExitsWithTheStatusAndSaysWhere) {
    const ScriptCase& c = GetParam();
    TempFolder folder;
    std::string script = folder.write("case.scn", c.script);
    std::string errors;
    // Headless and with the data folder in the scratch folder, so a run needs no window and leaves
    // nothing outside it.
    int status =
        run({"--script", script, "--headless", "--data-dir", folder.path.string()}, &errors);
    EXPECT_EQ(status, c.status) << c.what << "\n" << errors;
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptStatusTest,
    ::testing::Values(
        ScriptCase{"every expect holds", "frames 60\nexpect scene 1\n", 0, ""},
        ScriptCase{"a failed expect", "frames 10\nexpect scene 1\n", 1,
                   "case.scn:2: expected the scene to be \"1\", found \"0\""},
        ScriptCase{"an unknown command", "frames 1\njump\n", 2,
                   "case.scn:2: unknown command \"jump\""},
        ScriptCase{"a bad key", "hold Space\n", 2, "case.scn:1: unknown key \"Space\""},
        ScriptCase{"a bad number", "frames many\n", 2, "case.scn:1: frames takes a whole number"},
        ScriptCase{"a click on nothing", "# comment\nclick Nowhere\n", 2,
                   "case.scn:2: no object \"Nowhere\""},
        ScriptCase{"a call of an unknown operation", "call AFlashScript.Fly\n", 2,
                   "case.scn:1: no operation AFlashScript.Fly"},
        ScriptCase{"a screenshot headless", "screenshot x.png\n", 2,
                   "case.scn:1: no picture to save"},
        ScriptCase{"an unknown key name", "key Blorp\n", 2,
                   "case.scn:1: no key is named \"Blorp\""},
        ScriptCase{"a focus that is neither lost nor gained", "focus away\n", 2,
                   "case.scn:1: focus lost|gained"},
        ScriptCase{"an unknown static", "expect static AFlashScript.Nothing 1\n", 2,
                   "no shared static"},
        ScriptCase{"an expect that fails in a repeat's second lap",
                   "repeat 2\n  frames 40\n  expect scene 0\nend\n", 1,
                   "case.scn:3: expected the scene to be \"0\", found \"1\" (scene 1, frame 80)"},
        ScriptCase{"a repeat without its end", "frames 1\nrepeat 2\ntap Up\n", 2,
                   "case.scn:2: repeat without an end"}));

TEST(Program, RefusesUnknownFlagsAndAMissingScript) {
    std::string errors;
    EXPECT_EQ(run({"--fly"}, &errors), 2);
    EXPECT_NE(errors.find("unknown flag --fly"), std::string::npos);
    EXPECT_EQ(run({"--script", "/nonexistent/script.scn", "--headless"}, &errors), 2);
    EXPECT_NE(errors.find("cannot read the script"), std::string::npos);
    EXPECT_EQ(run({"--seed", "-3", "--script", "x"}, &errors), 2);
}

// Every flag that takes a value takes it as `--flag value` or `--flag=value`; a bad one is
// refused with status 2 and says why, before anything runs.
struct FlagCase {
    const char* what;
    // The two words are replaced in the test's loop, because the scratch folder has another name
    // for each case.
    std::vector<std::string> flags; // SCRIPT and DATA stand for a good script and folder
    int status;
    const char* message;
};

TEST(Program, ReadsFlagsTheStandardWay) {
    const FlagCase cases[] = {
        {"values after =", {"--script=SCRIPT", "--headless", "--data-dir=DATA", "--seed=7"}, 0, ""},
        {"values after a space", {"--script", "SCRIPT", "--headless", "--data-dir", "DATA"}, 0, ""},
        {"an empty value after =",
         {"--seed=", "--script=SCRIPT", "--headless"},
         2,
         "--seed takes a whole number"},
        {"a seed past 64 bits",
         {"--seed=99999999999999999999", "--script=SCRIPT"},
         2,
         "--seed takes a whole number"},
        {"a value missing at the end",
         {"--script=SCRIPT", "--data-dir"},
         2,
         "--data-dir needs a value"},
        {"a value given to a flag that takes none",
         {"--headless=yes", "--script=SCRIPT"},
         2,
         "unknown flag --headless=yes"},
        {"a word that is no flag",
         {"--script=SCRIPT", "--headless", "extra"},
         2,
         "unexpected extra"},
        {"a size too small", {"--size=100x100"}, 2, "--size takes WIDTHxHEIGHT"},
        {"a size without its height", {"--size", "800x"}, 2, "--size takes WIDTHxHEIGHT"},
        {"a size of three numbers", {"--size=800x600x2"}, 2, "--size takes WIDTHxHEIGHT"},
        {"fullscreen and windowed at once",
         {"--fullscreen", "--windowed"},
         2,
         "cannot both be given"},
        {"a window flag with a script",
         {"--script=SCRIPT", "--headless", "--size=800x600"},
         2,
         "are for play in a window"},
    };
    for (const FlagCase& c : cases) {
        TempFolder folder;
        std::string script = folder.write("menu.scn", "frames 2\n");
        std::vector<std::string> flags;
        // Each flag is copied, since the table is const and the words are replaced in place.
        for (std::string flag : c.flags) {
            for (auto [word, meaning] : {std::pair<std::string, std::string>{"SCRIPT", script},
                                         {"DATA", folder.path.string()}}) {
                // Replaces the word wherever it stands in the flag, so "--script=SCRIPT" and a
                // lone "SCRIPT" both work. The search minds case: "--data-dir" itself is not
                // touched by DATA.
                if (auto at = flag.find(word); at != std::string::npos) {
                    flag.replace(at, word.size(), meaning);
                }
            }
            flags.push_back(flag);
        }
        // Only runs that are to succeed get this flag. Added to the refused ones it would spoil
        // the case that ends in a bare "--data-dir", which would no longer be last. The good cases
        // name the folder twice, so a repeated flag has to be accepted.
        if (c.status == 0) {
            flags.push_back("--data-dir=" + folder.path.string());
        }
        std::string errors;
        EXPECT_EQ(run(flags, &errors), c.status) << c.what << "\n" << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
    }
}

TEST(Program, RefusesAContentFolderWithoutContent) {
    TempFolder folder;
    std::string script = folder.write("menu.scn", "frames 60\n");
    std::string errors;
    // The folder exists but holds only the script, so the refusal is about what is missing inside
    // it. The message must give both the path and the flag it came from.
    EXPECT_EQ(run({"--content-dir", folder.path.string(), "--script", script, "--headless",
                   "--data-dir", folder.path.string()},
                  &errors),
              2);
    EXPECT_NE(errors.find("the content folder " + folder.path.string() + " (--content-dir)"),
              std::string::npos)
        << errors;
}

TEST(Program, DumpsTheStateWhenTheScriptEnds) {
    TempFolder folder;
    // The menu is open after 60 frames. Its banner is due 0.01 s later, less than one frame (1/60
    // s is about 0.0167 s), so one more frame is enough for the request to be in the dump.
    std::string script = folder.write("dump.scn", "frames 61\n");
    std::string dump = (folder.path / "state.json").string();
    // If the run fails there may be no dump to parse, so the test stops here.
    ASSERT_EQ(
        run({"--script", script, "--headless", "--data-dir", folder.path.string(), "--dump", dump}),
        0);
    engine::Json state = engine::Json::parse(support::readTextFile(dump));
    EXPECT_EQ(state.find("scene")->asInt(), 1);
    EXPECT_EQ(state.find("frame")->asInt(), 61);
    // 61 frames of 1/60 s are about 1.01667 s; the tolerance leaves room for the rounding of added
    // steps.
    EXPECT_NEAR(state.find("time")->asNumber(), 61.0 / 60, 1e-4);
    for (const char* key :
         {"labels", "objects", "statics", "store", "sounds", "log", "pending", "requests"}) {
        EXPECT_TRUE(state.has(key)) << key;
    }

    // A child stands where its parent puts it; a top-level object where it is.
    int children = 0;
    for (const engine::Json& object : state.find("objects")->asArray()) {
        const engine::Json* parent = object.find("parent");
        // The key must be there for every object, with null for a top-level one. It is checked
        // before the pointer is used.
        ASSERT_NE(parent, nullptr);
        if (parent->isNull()) {
            EXPECT_DOUBLE_EQ(object.find("worldX")->asNumber(), object.find("x")->asNumber());
            EXPECT_DOUBLE_EQ(object.find("worldY")->asNumber(), object.find("y")->asNumber());
        } else {
            ++children;
        }
    }
    // Keeps the loop honest: a dump in which every object counted as top-level would otherwise
    // pass.
    EXPECT_GT(children, 0);

    // The menu's banner, asked for 0.01 s after it opened, with its ad unit.
    bool bannerAsked = false;
    for (const engine::Json& request : state.find("requests")->asArray()) {
        if (request.find("call")->asString() == "createBanner") {
            bannerAsked = true;
            EXPECT_EQ(request.find("service")->asString(), "advertising");
            EXPECT_EQ(request.find("frame")->asInt(), 61);
            EXPECT_EQ(request.find("args")->asArray().size(), 1u);
        }
    }
    EXPECT_TRUE(bannerAsked);
}

} // namespace
