// The window is remembered in the state folder, and the player's settings file is never
// written: switching fullscreen and resizing leave it byte for byte as it was.
#include "app/WindowSession.hpp"

#include "engine/Log.hpp"
#include "engine/desktop/Desktop.hpp"
#include "support/ChildProcess.hpp"
#include "support/TextFile.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Opens real desktops in child processes, changes their window through a WindowSession, and checks
// from the parent what the files on disk then hold. This struct owns the folder for one test: it
// clears leftovers, makes the content folder the desktop is given, and removes everything at the
// end. The state file is the only link between one run and the next, so a second child that opens
// at the saved size proves that the state was both written and read.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("hoverboard-window-" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(path);
        fs::create_directories(path / "content");
    }
    ~Folder() { fs::remove_all(path); }
};

// Returns an empty pointer when the desktop does not open; the error text is dropped and the
// caller only sees the failure.
std::unique_ptr<engine::desktop::Desktop> openDesktop(const Folder& folder, engine::Log& log,
                                                      const app::WindowSession& session) {
    engine::desktop::DesktopOptions options;
    options.contentDir = (folder.path / "content").string();
    options.configFolder = folder.path.string();
    options.window.title = "test";
    options.window.width = 1280;
    options.window.height = 720;
    // Comes after the 1280 x 720 above, so a remembered size replaces it and a first start without
    // a state file keeps it.
    session.reopenAsLeft(options.window);
    std::string error;
    return engine::desktop::Desktop::open(std::move(options), log, error);
}

// Runs body in a child process, on a desktop opened as the state file left the window
// (and, when given, with fullscreen as the player's file sets it); 10 when no desktop opens.
template <class Body>
int onDesktopInChild(const Folder& folder, const std::string& stateFile, Body body,
                     std::optional<bool> playersFile = std::nullopt) {
    return support::inChild([&] {
        engine::Log log;
        log.setEcho(false);
        app::WindowSession session(stateFile, log);
        if (playersFile) {
            session.followPlayersFile(*playersFile);
        }
        auto desktop = openDesktop(folder, log, session);
        if (!desktop) {
            return 10;
        }
        return body(*desktop, session);
    });
}

TEST(WindowSession, FullscreenAndResizingAreKeptInTheStateFileAndNeverInTheSettings) {
    Folder folder;
    const fs::path settings = folder.path / "settings.toml";
    const std::string written = "# mine\n[keys]\nup = [\"W\"]   # as I like it\n\n[window]\n"
                                "fullscreen = false\n";
    // Binary mode keeps the bytes as given, and the temporary stream closes the file at the end of
    // this statement, before the child starts.
    std::ofstream(settings, std::ios::binary) << written;
    const std::string stateFile = (folder.path / "window.toml").string();

    int verdict = onDesktopInChild(
        folder, stateFile, [](engine::desktop::Desktop& desktop, app::WindowSession& session) {
            engine::desktop::InputRequests toggle;
            toggle.toggleFullscreen = true;
            session.afterEvents(desktop, toggle); // fullscreen on, and saved
            if (!desktop.window().fullscreen()) {
                return 11;
            }
            session.afterEvents(desktop, toggle); // and off again
            // Resized only after fullscreen is off again, so that 900 x 500 is the size of the
            // ordinary window.
            SDL_SetWindowSize(desktop.window().window(), 900, 500);
            SDL_SetWindowPosition(desktop.window().window(), 40, 30);
            // Handles the events from the resize and the move before the session looks at the
            // window again.
            desktop.drainEvents();
            session.afterEvents(desktop, {});
            session.save();
            return 0;
        });
    ASSERT_EQ(verdict, 0);
    EXPECT_EQ(support::readTextFile(settings), written) << "the player's file is only ever read";
    auto state = engine::desktop::readWindowState(stateFile);
    ASSERT_TRUE(state.has_value()) << support::readTextFile(stateFile);
    EXPECT_EQ(state->width, 900);
    EXPECT_EQ(state->height, 500);
    EXPECT_FALSE(state->fullscreen);

    verdict = onDesktopInChild(folder, stateFile,
                               [](engine::desktop::Desktop& desktop, app::WindowSession&) {
                                   // A fresh process has only the state file to learn the size
                                   // from: without it the window would open at 1280 x 720 and the
                                   // verdict would be 12.
                                   engine::desktop::PixelSize size = desktop.window().windowSize();
                                   return size.width == 900 && size.height == 500 ? 0 : 12;
                               });
    EXPECT_EQ(verdict, 0) << "the next start opens the window as large as it was left";
    EXPECT_EQ(support::readTextFile(settings), written);
}

// Where the player's own file sets fullscreen or a window, it wins over the window as it was
// left, and the fullscreen key leaves it as the file says (and says so) instead of undoing
// it for this run and, through the remembered window, for the next one.
TEST(WindowSession, ThePlayersFileKeepsWinningOverTheRememberedWindowAndTheFullscreenKey) {
    Folder folder;
    const std::string stateFile = (folder.path / "window.toml").string();
    struct Case {
        bool remembered;
        bool playersFile;
    };
    for (const Case& row : {Case{true, false}, Case{false, true}}) {
        ASSERT_EQ(
            engine::desktop::writeWindowState(stateFile, {40, 30, 900, 500, 0, row.remembered}),
            std::nullopt);
        int verdict = onDesktopInChild(
            folder, stateFile,
            [&](engine::desktop::Desktop& desktop, app::WindowSession& session) {
                if (desktop.window().fullscreen() != row.playersFile) {
                    return 11; // opened as remembered, not as the file says
                }
                engine::desktop::InputRequests toggle;
                toggle.toggleFullscreen = true;
                if (!session.afterEvents(desktop, toggle)) {
                    return 12; // the refusal not reported, so nothing would say it
                }
                desktop.drainEvents();
                session.afterEvents(desktop, {});
                session.save();
                return desktop.window().fullscreen() == row.playersFile ? 0 : 13;
            },
            row.playersFile);
        EXPECT_EQ(verdict, 0) << "remembered " << row.remembered << ", file " << row.playersFile;
        auto state = engine::desktop::readWindowState(stateFile);
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(state->fullscreen, row.playersFile) << "the next start follows the file too";
    }
    EXPECT_EQ(app::fullscreenSetByFile("settings.toml"),
              "Window or fullscreen is set in settings.toml");
}

TEST(WindowState, AFileThatIsNotOursIsIgnoredAndAGoodOneReadsBack) {
    Folder folder;
    const std::string path = (folder.path / "window.toml").string();
    EXPECT_FALSE(engine::desktop::readWindowState(path).has_value()) << "absent";
    // Three ways to be wrong: text that does not parse, valid text with most keys absent, and a
    // full set of keys with a negative width.
    for (const char* broken : {"x = ", "x = 1\ny = 2\n",
                               "x = 1\ny = 2\nwidth = -5\nheight = 3\n"
                               "display = 0\nfullscreen = false\n"}) {
        std::ofstream(path) << broken;
        EXPECT_FALSE(engine::desktop::readWindowState(path).has_value()) << broken;
    }
    // The -30 has to survive, since a window may lie partly beyond the screen's edge; only a
    // negative size makes the file invalid.
    engine::desktop::WindowState state{12, -30, 1600, 900, 1, true};
    ASSERT_EQ(engine::desktop::writeWindowState(path, state), std::nullopt);
    EXPECT_EQ(engine::desktop::readWindowState(path), state);
}

} // namespace
