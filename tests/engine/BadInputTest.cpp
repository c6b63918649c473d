// Bad input to the program: scripts with numbers out of range, scripts and scene files
// that are folders or missing, scene files that break the JSON rules or would hang the
// game. Each ends with exit status 2 and a message naming the file (and line), never a
// crash, a hang, or a run that reports success.
#include "app/Program.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A scratch folder that exists as long as the object does, so a test that stops early still cleans
// up after itself.
struct Folder {
    fs::path path;
    Folder() {
        // The process id separates test programs running at once, and the counter separates
        // folders within one program.
        path = fs::temp_directory_path() / ("hoverboard-bad-input-" + std::to_string(::getpid()) +
                                            "-" + std::to_string(count++));
        // A killed run may have left a folder of the same name, since process ids are used again.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // Symbolic links inside are removed as links and not followed, which BrokenContent depends on:
    // it links to the game's real sprites and sounds.
    ~Folder() { fs::remove_all(path); }
    std::string write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is handed out. Binary mode keeps line ends as the test wrote them.
        std::ofstream(path / name, std::ios::binary) << text;
        return (path / name).string();
    }
    static inline int count = 0;
};

// Runs the whole program inside the test process and gives back its exit status, with what it
// wrote to stderr replacing the contents of errors. The arguments are taken by value because the
// program name is added and the program gets writable pointers into them.
int run(std::vector<std::string> arguments, std::string& errors) {
    // Must come before the pointers are collected: inserting moves the strings and would leave
    // earlier pointers dangling.
    arguments.insert(arguments.begin(), "hoverboard");
    std::vector<char*> argv;
    // By reference, so that the pointers lead to the strings in the vector and not to copies that
    // end with each turn of the loop.
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    // Capturing starts just before the program and ends right after it, so the test's own failure
    // messages are not swallowed.
    testing::internal::CaptureStderr();
    const int status = app::runProgram(static_cast<int>(argv.size()), argv.data());
    errors = testing::internal::GetCapturedStderr();
    return status;
}

// One script and how its refusal must begin. The message opens with the expected line number,
// which the test joins to "bad.scn:".
struct ScriptCase {
    const char* what;
    const char* script;
    const char* message; // part of what stderr says, after the file name
};

// Lets GoogleTest print the case in words when it fails, as the test's own name carries just a
// number.
std::ostream& operator<<(std::ostream& out, const ScriptCase& c) {
    return out << c.what;
}

class BadScript : public testing::TestWithParam<ScriptCase> {};

TEST_P(BadScript, IsRefusedWithItsFileAndLineAndStatusTwo) {
    const ScriptCase& c = GetParam();
    Folder folder;
    const std::string script = folder.write("bad.scn", c.script);
    std::string errors;
    const int status =
        run({"--script", script, "--headless", "--data-dir", folder.path.string()}, errors);
    // The captured text goes with the failure, since it would otherwise be lost.
    EXPECT_EQ(status, 2) << errors;
    EXPECT_NE(errors.find(std::string("bad.scn:") + c.message), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScript,
    testing::Values(
        ScriptCase{"a rig value beyond an int", "frames 1\nrig 99999999999\n",
                   "2: rig takes whole numbers from -2147483648 to 2147483647"},
        ScriptCase{"a rig value below an int", "rig 1 -2147483649\n", "1: rig takes whole numbers"},
        ScriptCase{"a rig value with text after it", "rig 12x\n", "1: rig takes whole numbers"},
        ScriptCase{"a load beyond an int", "load 2147483648\n", "1: load takes a scene number"},
        ScriptCase{"a load of a scene that is not there", "frames 2\nload 9\n",
                   "2: there is no scene 9"},
        ScriptCase{"an expected scene that is not there", "expect scene 12\n",
                   "1: there is no scene 12"},
        ScriptCase{"an expected scene beyond an int", "expect scene 99999999999\n",
                   "1: expect scene N"},
        ScriptCase{"seconds far too many", "seconds 1e300\n", "1: seconds takes a number from 0"},
        ScriptCase{"seconds not a number", "seconds nan\n", "1: seconds takes a number"},
        ScriptCase{"seconds below zero", "seconds -1\n", "1: seconds takes a number"},
        ScriptCase{"frames for ever", "frames 99999999999999\n", "1: frames takes a whole number"},
        ScriptCase{"frames beyond a day", "frames 5184001\n", "1: frames takes a whole number"},
        ScriptCase{"frames below zero", "frames -1\n", "1: frames takes a whole number"},
        ScriptCase{"frames not whole", "frames 1.5\n", "1: frames takes a whole number"},
        ScriptCase{"a dump that cannot be written", "frames 1\ndump /nonexistent/folder/x.json\n",
                   "2: cannot write the dump"}),
    [](const testing::TestParamInfo<ScriptCase>& info) {
        // GoogleTest allows letters, digits and underscores in these names, so the descriptions
        // with their spaces cannot serve.
        return "Case" + std::to_string(info.index);
    });

TEST(BadScriptFile, AFolderGivenAsTheScriptIsAnError) {
    Folder folder;
    fs::create_directory(folder.path / "scripts.scn");
    std::string errors;
    const int status = run({"--script", (folder.path / "scripts.scn").string(), "--headless",
                            "--data-dir", folder.path.string()},
                           errors);
    EXPECT_EQ(status, 2);
    EXPECT_NE(errors.find("scripts.scn:0: the script is a folder"), std::string::npos) << errors;
}

// The dump must not write through a link, or a script could overwrite a file elsewhere. The
// refusal alone is not enough, so the target is read back as well.
TEST(DumpThroughALink, IsRefusedAndTheLinkedFileIsLeftAsItWas) {
    Folder folder;
    const std::string target = folder.write("someone-else.txt", "keep me");
    fs::create_symlink(target, folder.path / "state.json");
    const std::string script =
        folder.write("dump.scn", "frames 1\ndump " + (folder.path / "state.json").string() + "\n");
    std::string errors;
    const int status =
        run({"--script", script, "--headless", "--data-dir", folder.path.string()}, errors);
    EXPECT_EQ(status, 2);
    EXPECT_NE(errors.find("dump.scn:2: cannot write the dump"), std::string::npos) << errors;
    std::ifstream in(target);
    std::string kept;
    // Had the link been followed and the file emptied, this would read nothing and kept would stay
    // empty.
    std::getline(in, kept);
    EXPECT_EQ(kept, "keep me");
}

TEST(BadScriptFile, AnEndlessDeviceGivenAsTheScriptIsAnError) {
    Folder folder;
    std::string errors;
    // Reading this device never reaches an end, so the refusal has to come from the kind of file,
    // before its contents are read. Otherwise the test would hang instead of failing.
    const int status =
        run({"--script", "/dev/zero", "--headless", "--data-dir", folder.path.string()}, errors);
    EXPECT_EQ(status, 2);
    EXPECT_NE(errors.find("/dev/zero:0: the script is a device"), std::string::npos) << errors;
}

// A copy of the game's content whose scenes can be broken one at a time.
struct BrokenContent {
    // The order of these three matters: members are initialised as declared, and each path is
    // built from the one before. The folder also removes the whole copy at the end.
    Folder folder;
    fs::path content = folder.path / "content";
    fs::path scenes = content / "scenes";
    BrokenContent() {
        const fs::path original = HOVERBOARD_CONTENT_DIR;
        fs::create_directories(content);
        // Scenes and settings are real copies because the cases alter them; the sprites and sounds
        // further down are linked, as no case changes them.
        fs::copy(original / "scenes", scenes, fs::copy_options::recursive);
        fs::copy_file(original / "settings.toml", content / "settings.toml");
        fs::create_directory_symlink(original / "sprites", content / "sprites");
        fs::create_directory_symlink(original / "sounds", content / "sounds");
    }
    void replaceWin(const std::string& text) const {
        // Replaces the whole file, so the line numbers in the expected messages count from the
        // start of the given text.
        std::ofstream(scenes / "3-win.json", std::ios::binary | std::ios::trunc) << text;
    }
};

struct SceneCase {
    const char* what;
    // Const, since a case breaks files on disk and not the object that names them.
    std::function<void(const BrokenContent&)> breakIt;
    const char* message; // part of what stderr says
};

std::ostream& operator<<(std::ostream& out, const SceneCase& c) {
    return out << c.what;
}

class BadScene : public testing::TestWithParam<SceneCase> {};

TEST_P(BadScene, StopsTheStartWithItsFileAndStatusTwo) {
    const SceneCase& c = GetParam();
    BrokenContent broken;
    // The damage is done before the program starts, as the scenes are read during the start.
    c.breakIt(broken);
    // A sound script that never loads scene 3. The run must fail all the same, so a broken scene
    // is found at the start and not when a player reaches it.
    const std::string script = broken.folder.write("ok.scn", "frames 1\n");
    std::string errors;
    const int status = run({"--script", script, "--headless", "--data-dir",
                            broken.folder.path.string(), "--content-dir", broken.content.string()},
                           errors);
    EXPECT_EQ(status, 2) << errors;
    // Cuts the report to 2000 characters, because the output for a broken file could be very long.
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors.substr(0, 2000);
}

std::string nested(int depth) {
    return "{ \"objects\": [ { \"name\": \"Deep\", \"x\": " + std::string(depth, '[') +
           std::string(depth, ']') + " } ] }";
}

// Most cases put the fault on the second line, to prove that the line is counted and not assumed.
// The nesting cases go far beyond 256 levels, where a reader calling itself for each level could
// run out of stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScene,
    testing::Values(
        SceneCase{"a scene file missing",
                  [](const BrokenContent& b) { fs::remove(b.scenes / "3-win.json"); },
                  "scene 3 is missing"},
        SceneCase{"a scene file that is a folder",
                  [](const BrokenContent& b) {
                      // The file has to go first: a folder cannot be created where a regular file
                      // of that name stands.
                      fs::remove(b.scenes / "3-win.json");
                      fs::create_directory(b.scenes / "3-win.json");
                  },
                  "3-win.json:0: a scene file must be a regular file"},
        SceneCase{"an included file that is a folder",
                  [](const BrokenContent& b) {
                      fs::remove(b.scenes / "results" / "win.json");
                      fs::create_directory(b.scenes / "results" / "win.json");
                  },
                  "win.json:0: not a regular file"},
        SceneCase{"an include name too long for the system",
                  [](const BrokenContent& b) {
                      // 5000 characters is longer than file systems accept for a name, so even
                      // asking about the file fails. That failure must be reported like any other
                      // bad include.
                      b.replaceWin("{ \"objects\": [\n { \"include\": \"" + std::string(5000, 'a') +
                                   "\" } ] }");
                  },
                  "3-win.json:2: included file"},
        SceneCase{"nesting 200,000 deep",
                  [](const BrokenContent& b) { b.replaceWin(nested(200000)); },
                  "3-win.json:1: nested deeper than 256 levels"},
        SceneCase{"nesting 20,000 deep",
                  [](const BrokenContent& b) { b.replaceWin(nested(20000)); },
                  "3-win.json:1: nested deeper than 256 levels"},
        SceneCase{"a leading zero",
                  [](const BrokenContent& b) { b.replaceWin("{ \"objects\": [],\n \"x\": 012 }"); },
                  "3-win.json:2: bad number \"012\" (leading zero)"},
        SceneCase{
            "a number too large",
            [](const BrokenContent& b) { b.replaceWin("{ \"objects\": [],\n \"x\": 1e400 }"); },
            "3-win.json:2: bad number \"1e400\" (too large)"},
        SceneCase{
            "a raw control character in a string",
            [](const BrokenContent& b) { b.replaceWin("{ \"objects\": [],\n \"x\": \"a\tb\" }"); },
            "3-win.json:2: control character inside a string"},
        SceneCase{"a lone high surrogate",
                  [](const BrokenContent& b) {
                      // The doubled backslash puts the escape itself into the JSON text. A space
                      // follows the high half where the low half of the pair should be.
                      b.replaceWin("{ \"objects\": [],\n \"x\": \"\\ud800 \" }");
                  },
                  "3-win.json:2: lone high surrogate"},
        SceneCase{"a lone low surrogate",
                  [](const BrokenContent& b) {
                      b.replaceWin("{ \"objects\": [],\n \"x\": \"\\udc00\" }");
                  },
                  "3-win.json:2: lone low surrogate"},
        SceneCase{"a looping animation shorter than a frame",
                  [](const BrokenContent& b) {
                      // At 60 frames a second one frame would hold about 166,667 passes of a loop
                      // this short, and stepping through them would stall the game. The state
                      // begins on the third line, which is the line reported.
                      b.replaceWin("{ \"objects\": [\n { \"name\": \"Spin\", \"animator\": { "
                                   "\"play\": \"Spin\",\n \"states\": { \"Spin\": { \"length\": "
                                   "1e-7, \"loop\": true } } } } ] }");
                  },
                  "3-win.json:3: animation state \"Spin\" is shorter than one frame"},
        SceneCase{"a back operation of a class that does not exist, in the game's settings",
                  [](const BrokenContent& b) {
                      // The settings were already copied by the constructor, so without
                      // overwriting this copy would throw.
                      fs::copy_file(
                          std::string(TEST_FIXTURE_DIR) + "/settings/back-unknown-class.toml",
                          b.content / "settings.toml", fs::copy_options::overwrite_existing);
                  },
                  "settings.toml:3:14: back.operations: unknown component class "
                  "\"GameScrip\""}),
    [](const testing::TestParamInfo<SceneCase>& info) {
        return "Case" + std::to_string(info.index);
    });

} // namespace
