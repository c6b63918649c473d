// `--script -`: a program outside the game plays it line by line through a pipe, reading
// each answer before it chooses its next command, in one run of the game.
#include "engine/Json.hpp"
#include "support/TempPath.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The game with its standard input and output on pipes held by the test.
class Conversation {
  public:
    // Makes one pipe for each direction and starts the game on their far ends. The test keeps the
    // writing end of the first and the reading end of the second.
    explicit Conversation(const std::string& dataDir) {
        std::signal(SIGPIPE, SIG_IGN); // a game that ended must fail the test, not kill it
        int toGame[2];
        int fromGame[2];
        EXPECT_EQ(::pipe(toGame), 0);
        EXPECT_EQ(::pipe(fromGame), 0);
        child_ = ::fork();
        // Each side closes the ends it does not use. With a spare writing end left open, the game
        // would never see its input end, or say() would never see that the game is gone. A failed
        // exec leaves with 127.
        if (child_ == 0) {
            ::dup2(toGame[0], 0);
            ::dup2(fromGame[1], 1);
            ::close(toGame[1]);
            ::close(fromGame[0]);
            ::execl(HOVERBOARD_PROGRAM, HOVERBOARD_PROGRAM, "--script", "-", "--headless",
                    "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toGame[0]);
        ::close(fromGame[1]);
        // The streams now own the descriptors, so fclose is what closes them.
        in_ = ::fdopen(toGame[1], "w");
        out_ = ::fdopen(fromGame[0], "r");
    }
    ~Conversation() {
        // Does nothing more if the test has called it already. The output is closed after the game
        // has ended, so its last words still have a reader.
        finish();
        if (out_ != nullptr) {
            std::fclose(out_);
        }
    }

    // Sends one line and waits for its answer.
    std::string say(const std::string& line) {
        std::fputs((line + "\n").c_str(), in_);
        // A stream on a pipe is buffered. Without the flush the line could stay here while both
        // sides wait for each other.
        std::fflush(in_);
        std::string answer;
        int c;
        // A game that has ended gives EOF, so the answer comes back short or empty and the
        // comparison fails instead of hanging.
        while ((c = std::fgetc(out_)) != EOF && c != '\n') {
            answer.push_back(static_cast<char>(c));
        }
        return answer;
    }

    // Ends the input; the game's exit status.
    int finish() {
        // The closed pipe tells the game that its script is over. This must come before the wait,
        // or neither side would move.
        if (in_ != nullptr) {
            std::fclose(in_);
            in_ = nullptr;
        }
        // Reached on a second call, or when the fork failed; the status is then the one stored, -1
        // if no game ever ran.
        if (child_ <= 0) {
            return status_;
        }
        int status = 0;
        ::waitpid(child_, &status, 0);
        child_ = 0;
        // 100 stands for a game that did not exit by itself, such as one killed by a signal.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 100;
        return status_;
    }

  private:
    pid_t child_ = 0;
    int status_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
};

bool startsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// Declared before the Conversation in each test, so it is destroyed after it: the folder goes only
// once the game has ended. The counter gives each test in this process its own name.
struct DataFolder {
    std::string path = support::tempPath("conversation-" + std::to_string(counter++));
    DataFolder() { std::filesystem::create_directories(path); }
    ~DataFolder() { std::filesystem::remove_all(path); }
    static inline int counter = 0;
};

TEST(ScriptFromInput, EachLineIsAnsweredAtOnceAndTheSessionOutlivesItsFaults) {
    DataFolder data;
    Conversation game(data.path);
    EXPECT_EQ(game.say("frames 3"), "ok frame 3 scene 0");
    EXPECT_EQ(game.say("# a comment, answered too"), "ok frame 3 scene 0");
    // 1.2 seconds are 72 frames at 60 a second, and 3 + 72 = 75.
    EXPECT_EQ(game.say("seconds 1.2"), "ok frame 75 scene 1");
    EXPECT_EQ(game.say("click PlayButton"), "ok frame 75 scene 1 pressed PlayButton");
    const std::string bad = game.say("jmup now");
    // The 5 counts the lines sent, the comment included.
    EXPECT_TRUE(startsWith(bad, "error frame 75 scene 1 -:5: unknown command \"jmup\"")) << bad;
    const std::string missing = game.say("click Nowhere");
    EXPECT_TRUE(startsWith(missing, "error frame 75 scene 1 -:6: no object")) << missing;
    const std::string failed = game.say("expect scene 2");
    EXPECT_TRUE(startsWith(failed, "fail frame 75 scene 1 -:7: expected the scene")) << failed;
    EXPECT_EQ(game.say("expect scene 1"), "ok frame 75 scene 1") << "the session goes on";
    // Lines inside a repeat are only queued, so the frame stays at 75 until the end line runs 2
    // times 5 frames and reaches 85.
    EXPECT_EQ(game.say("repeat 2"), "queued frame 75 scene 1");
    EXPECT_EQ(game.say("frames 5"), "queued frame 75 scene 1");
    EXPECT_EQ(game.say("end"), "ok frame 85 scene 1") << "a repeat runs at its end";
    const std::string dumped = game.say("dump -");
    ASSERT_TRUE(startsWith(dumped, "ok frame 85 scene 1 {")) << dumped.substr(0, 80);
    const engine::Json state = engine::Json::parse(dumped.substr(dumped.find('{')));
    EXPECT_EQ(state.find("frame")->asNumber(), 85);
    EXPECT_EQ(state.find("scene")->asNumber(), 1);
    EXPECT_EQ(game.finish(), 2) << "a bad line was sent";
}

TEST(ScriptFromInput, AnOpenRepeatAtTheEndOfTheInputIsABadScript) {
    DataFolder data;
    Conversation game(data.path);
    EXPECT_EQ(game.say("expect scene 0"), "ok frame 0 scene 0");
    EXPECT_EQ(game.say("repeat 3"), "queued frame 0 scene 0");
    // No end line was sent, so the queued repeat is still open when the input closes.
    EXPECT_EQ(game.finish(), 2);
}

// What a bot outside the game does: look at the state each frame and jump the walker when
// it comes close. Standing still, the first walker ends the lab's first level at 3.5 s.
TEST(ScriptFromInput, ABotOutsideTheGameJumpsTheFirstWalkerFrameByFrame) {
    DataFolder data;
    Conversation game(data.path);
    for (const char* line : {"seconds 1.2", "click PlayButton", "click LabWorldButton",
                             "click LabLevel1", "frames 2", "expect scene 2"}) {
        ASSERT_TRUE(startsWith(game.say(line), "ok")) << line;
    }
    int jumps = 0;
    std::string answer;
    // 360 frames are six seconds, well past the 3.5 at which a rider who never jumps is caught.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        answer = game.say("dump -");
        ASSERT_TRUE(startsWith(answer, "ok")) << answer.substr(0, 80);
        const engine::Json state = engine::Json::parse(answer.substr(answer.find('{')));
        // Leaving the level ends the loop early, and the last expectation then fails.
        if (state.find("scene")->asNumber() != 2) {
            break;
        }
        double riderX = 0;
        // Far enough away that no jump is made while no walker is active.
        double walkerX = 100;
        for (const engine::Json& object : state.find("objects")->asArray()) {
            const std::string& name = object.find("name")->asString();
            if (name == "Player") {
                riderX = object.find("worldX")->asNumber();
            } else if (name == "Walker" && object.find("activeInHierarchy")->asBool()) {
                walkerX = object.find("worldX")->asNumber();
            }
        }
        // With the rider at 1 and the walker at 3 the gap is 2, so the bot jumps. At 0.5 or less
        // it is too late, at 2.6 or more too early.
        if (walkerX - riderX > 0.5 && walkerX - riderX < 2.6) {
            // Only presses that the game confirms are counted.
            jumps += game.say("click Jump").find("pressed Jump") != std::string::npos ? 1 : 0;
        }
        ASSERT_TRUE(startsWith(game.say("frames 1"), "ok"));
    }
    EXPECT_GE(jumps, 1);
    EXPECT_TRUE(startsWith(game.say("expect scene 2"), "ok")) << "the rider is still riding";
    EXPECT_EQ(game.finish(), 0);
}

} // namespace
