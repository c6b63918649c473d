// The start of a windowed run as a player sees it in the log: a first line naming the
// version and the settings, each flaw of the player's settings with file, line and
// column, a start-up failure written there too, and the settings file left as written.
#include "app/Program.hpp"
#include "support/TextFile.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The program with no display to be had: it must stop at once, having said why.
int runWithoutDisplay(std::vector<std::string> arguments) {
    pid_t child = ::fork();
    if (child == 0) {
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
            ::unsetenv(variable);
        }
        // Nor a compositor's default socket; and should a window open after all, the run
        // is stopped rather than left playing.
        ::setenv("XDG_RUNTIME_DIR", "/nonexistent-runtime-folder", 1);
        ::alarm(30);
        std::fclose(stderr); // the failure is read from the log here
        arguments.insert(arguments.begin(), "hoverboard");
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        int status = app::runProgram(static_cast<int>(argv.size()), argv.data());
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(WindowedStart, LogsTheSettingsTheirFlawsAndTheFailureAndLeavesTheSettingsAsWritten) {
    fs::path folder =
        fs::temp_directory_path() / ("hoverboard-start-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string written = "# mine\n[window]\nwidht = 1600   # a typo\ntitle = \"Mine\"\n"
                                "[audio]\nmaster_volume = 2\n";
    std::ofstream(folder / "settings.toml", std::ios::binary) << written;

    EXPECT_EQ(runWithoutDisplay({"--data-dir", folder.string()}), 2);

    std::string log = support::readTextFile(folder / "hoverboard.log");
    std::string settings = (folder / "settings.toml").string();
    std::istringstream lines(log);
    std::string first;
    std::getline(lines, first);
    EXPECT_NE(first.find(std::string("hoverboard ") + HOVERBOARD_VERSION + " started"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("and " + settings), std::string::npos) << first;
    EXPECT_NE(first.find("window.title=\"Mine\""), std::string::npos) << first;
    EXPECT_NE(log.find(settings + ":3:1: unknown setting window.widht"), std::string::npos) << log;
    EXPECT_NE(log.find(settings + ":6:17: audio.master_volume is 2"), std::string::npos) << log;
    EXPECT_LT(log.find(":3:1:"), log.find(":6:17:")) << "in the order of the file";
    EXPECT_NE(log.find("no display"), std::string::npos) << log;
    EXPECT_EQ(support::readTextFile(folder / "settings.toml"), written);
    fs::remove_all(folder);
}

TEST(WindowedStart, DefaultsThatCannotBeReadAreAFailureInTheLogToo) {
    fs::path folder =
        fs::temp_directory_path() / ("hoverboard-start-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "content");
    std::ofstream(folder / "content" / "settings.toml") << "[window\n";
    EXPECT_EQ(runWithoutDisplay({"--data-dir", (folder / "data").string(), "--content-dir",
                                 (folder / "content").string()}),
              2);
    std::string log = support::readTextFile(folder / "data" / "hoverboard.log");
    EXPECT_NE(log.find("the default settings cannot be used"), std::string::npos) << log;
    EXPECT_NE(log.find("content/settings.toml:1:"), std::string::npos) << log;
    fs::remove_all(folder);
}

} // namespace
