// Odd things planted in each folder the game keeps files in (content, data, cache,
// state): a symbolic link, a folder, a pipe, an empty file, a huge file, an unreadable
// file. For each: no hang, no crash, nothing written through the link (its target keeps
// its bytes and its mode), and a message that names the file.
#include "app/Program.hpp"
#include "app/services/leaderboard/BoardIdentityFile.hpp"
#include "engine/Log.hpp"
#include "engine/OwnFile.hpp"
#include "engine/Settings.hpp"
#include "engine/Store.hpp"
#include "engine/desktop/SpritePixelStore.hpp"
#include "engine/desktop/WindowState.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

enum class Odd { link, folder, pipe, empty, huge, unreadable };

const std::vector<Odd> everyOdd = {Odd::link,  Odd::folder, Odd::pipe,
                                   Odd::empty, Odd::huge,   Odd::unreadable};

const char* nameOf(Odd odd) {
    switch (odd) {
    case Odd::link:
        return "a link";
    case Odd::folder:
        return "a folder";
    case Odd::pipe:
        return "a pipe";
    case Odd::empty:
        return "an empty file";
    case Odd::huge:
        return "a huge file";
    case Odd::unreadable:
        return "an unreadable file";
    }
    return "?";
}

struct Folder {
    fs::path path;
    explicit Folder(const std::string& stem) {
        path = fs::temp_directory_path() /
               (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
    }
    static inline int count = 0;
};

// What a link points at: a file of the player's that must come through untouched.
struct LinkTarget {
    explicit LinkTarget(const fs::path& folder) : path(folder / "precious.txt") {
        std::ofstream(path) << "keep me\n";
        fs::permissions(path, fs::perms(0644));
    }
    void expectUntouched(const std::string& row) const {
        std::ifstream in(path);
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, "keep me") << row << ": written through the link";
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0644u) << row << ": the link's target changed mode";
    }
    fs::path path;
};

// Puts `odd` at `path`; false when it cannot be made here (unreadable, as root).
bool plant(Odd odd, const fs::path& path, const LinkTarget& target) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
    fs::create_directories(path.parent_path(), ignored);
    switch (odd) {
    case Odd::link:
        fs::create_symlink(target.path, path);
        return true;
    case Odd::folder:
        fs::create_directory(path);
        return true;
    case Odd::pipe:
        return ::mkfifo(path.c_str(), 0600) == 0;
    case Odd::empty:
        std::ofstream(path).flush();
        return true;
    case Odd::huge:
        std::ofstream(path).flush();
        fs::resize_file(path, 64u << 20); // sparse: no disk is used
        return true;
    case Odd::unreadable:
        std::ofstream(path) << "{}";
        fs::permissions(path, fs::perms::none);
        return ::geteuid() != 0; // the superuser reads it anyway
    }
    return false;
}

int runGame(std::vector<std::string> arguments, std::string& errors) {
    arguments.insert(arguments.begin(), "hoverboard");
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    testing::internal::CaptureStderr();
    const int status = app::runProgram(static_cast<int>(argv.size()), argv.data());
    errors = testing::internal::GetCapturedStderr();
    return status;
}

// A copy of the content whose sprites and sounds are real folders, to plant things in.
struct ContentCopy {
    Folder folder{"hoverboard-odd-content"};
    fs::path content = folder.path / "content";
    ContentCopy() {
        const fs::path original = HOVERBOARD_CONTENT_DIR;
        fs::create_directories(content);
        fs::copy(original, content, fs::copy_options::recursive);
    }
};

TEST(OddContentFiles, EachStopsTheStartNamingTheFile) {
    for (const char* place : {"sprites/Odd.svg", "sounds/Odd.sound"}) {
        for (Odd odd : everyOdd) {
            const std::string row = std::string(nameOf(odd)) + " as " + place;
            ContentCopy copy;
            LinkTarget target(copy.folder.path);
            const fs::path path = copy.content / place;
            if (!plant(odd, path, target)) {
                continue;
            }
            std::ofstream(copy.folder.path / "ok.scn") << "frames 1\n";
            std::string errors;
            const int status = runGame(
                {"--script", (copy.folder.path / "ok.scn").string(), "--headless", "--data-dir",
                 (copy.folder.path / "data").string(), "--content-dir", copy.content.string()},
                errors);
            if (odd == Odd::huge && std::string(place).find("sprites") != std::string::npos) {
                EXPECT_NE(errors.find("larger than"), std::string::npos) << row << ": " << errors;
            }
            EXPECT_EQ(status, 2) << row << ": " << errors.substr(0, 2000);
            EXPECT_NE(errors.find(path.string()), std::string::npos)
                << row << ": " << errors.substr(0, 2000);
            target.expectUntouched(row);
        }
    }
}

// The lock beside the store: whatever is in its place, the game runs, says it does not
// save, and saves nothing (a second copy could not tell it is there).
TEST(OddDataFiles, AStoreLockThatCannotBeTakenMeansNoSavingAndSaysSo) {
    for (Odd odd : everyOdd) {
        const std::string row = std::string(nameOf(odd)) + " as progress.db.lock";
        Folder folder("hoverboard-odd-lock");
        LinkTarget target(folder.path);
        if (!plant(odd, folder.path / "progress.db.lock", target)) {
            continue;
        }
        engine::Log log;
        log.setEcho(false);
        {
            engine::Store store((folder.path / "progress.db").string(), log);
            store.setInt("Crystals", 5);
            store.save();
            const bool usable = odd == Odd::empty || odd == Odd::huge;
            EXPECT_EQ(store.saving(), usable) << row;
            if (!usable) {
                EXPECT_NE(store.notice().find("does not save"), std::string::npos)
                    << row << ": " << store.notice();
                ASSERT_FALSE(log.lines().empty()) << row;
                EXPECT_NE(log.lines().back().find("progress.db.lock"), std::string::npos)
                    << row << ": " << log.lines().back();
                EXPECT_FALSE(fs::exists(folder.path / "progress.db")) << row;
            }
        }
        target.expectUntouched(row);
    }
}

// The registration file holds the secret: it never goes through a link planted at the
// file or beside it, and anything odd in its place is moved aside.
TEST(OddDataFiles, TheRegistrationFileIsNeverWrittenThroughALinkAndOddOnesAreSetAside) {
    for (const char* name : {"leaderboard-identity.json", "leaderboard-identity.json.new"}) {
        for (Odd odd : everyOdd) {
            const std::string row = std::string(nameOf(odd)) + " as " + name;
            Folder folder("hoverboard-odd-identity");
            LinkTarget target(folder.path);
            const fs::path path = folder.path / "leaderboard-identity.json";
            if (!plant(odd, folder.path / name, target)) {
                continue;
            }
            app::BoardIdentityFile file(path.string());
            EXPECT_FALSE(file.load("http://127.0.0.1:1")) << row;
            EXPECT_FALSE(file.save("http://127.0.0.1:1", {"aa11", "the-secret", "Ann"})) << row;
            EXPECT_EQ(file.load("http://127.0.0.1:1")->secret, "the-secret") << row;
            struct stat status {};
            ASSERT_EQ(::lstat(path.c_str(), &status), 0) << row;
            EXPECT_TRUE(S_ISREG(status.st_mode)) << row;
            EXPECT_EQ(status.st_mode & 0777, 0600u) << row;
            target.expectUntouched(row);
            if (std::string(name) == "leaderboard-identity.json" && odd != Odd::empty) {
                EXPECT_NE(file.takeProblem().find(path.string()), std::string::npos) << row;
            }
        }
    }
}

// The settings file (the content's or the player's): not read, and said with its name.
TEST(OddDataFiles, AnOddSettingsFileIsNotReadAndIsNamed) {
    for (Odd odd : everyOdd) {
        const std::string row = std::string(nameOf(odd)) + " as settings.toml";
        Folder folder("hoverboard-odd-settings");
        LinkTarget target(folder.path);
        const fs::path path = folder.path / "settings.toml";
        if (!plant(odd, path, target) || odd == Odd::empty) {
            continue; // an empty settings file is simply one that sets nothing
        }
        engine::Settings settings;
        const auto error = settings.mergeFile(path.string());
        ASSERT_TRUE(error) << row;
        EXPECT_NE(error->find(path.string()), std::string::npos) << row << ": " << *error;
        target.expectUntouched(row);
    }
}

// The rasterised sprites in the cache: an entry that is not one reads as absent at once
// (a pipe never holds the start), and saving replaces whatever is in the entry's place.
TEST(OddCacheFiles, AnOddPixelEntryReadsAsAbsentAndSavingNeverGoesThroughIt) {
    for (Odd odd : everyOdd) {
        const std::string row = std::string(nameOf(odd)) + " as a pixel entry";
        Folder folder("hoverboard-odd-cache");
        LinkTarget target(folder.path);
        const engine::desktop::SpritePixelStore pixels((folder.path / "sprites").string());
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, 0xff336699u);
        ASSERT_TRUE(pixels.save(42, *surface));
        fs::path entry;
        for (const auto& found : fs::directory_iterator(folder.path / "sprites")) {
            entry = found.path();
        }
        if (!plant(odd, entry, target)) {
            SDL_FreeSurface(surface);
            continue;
        }
        EXPECT_EQ(pixels.load(42, 8, 8), nullptr) << row;
        // A folder is not replaced by a file: that entry is only never kept.
        EXPECT_EQ(pixels.save(42, *surface), odd != Odd::folder) << row;
        if (odd != Odd::folder) {
            SDL_Surface* again = pixels.load(42, 8, 8);
            EXPECT_NE(again, nullptr) << row;
            SDL_FreeSurface(again);
        }
        SDL_FreeSurface(surface);
        target.expectUntouched(row);
    }
}

// The window's last place, in the state folder.
TEST(OddStateFiles, AnOddWindowStateIsNotReadAndWritingReplacesItWhole) {
    for (Odd odd : everyOdd) {
        const std::string row = std::string(nameOf(odd)) + " as window.toml";
        Folder folder("hoverboard-odd-state");
        LinkTarget target(folder.path);
        const fs::path path = folder.path / "window.toml";
        if (!plant(odd, path, target)) {
            continue;
        }
        EXPECT_FALSE(engine::desktop::readWindowState(path.string())) << row;
        const engine::desktop::WindowState state{10, 20, 640, 360, 0, false};
        const auto error = engine::desktop::writeWindowState(path.string(), state);
        if (odd == Odd::folder) {
            EXPECT_TRUE(error) << row << ": a folder is never replaced";
        } else {
            EXPECT_FALSE(error) << row << ": " << error.value_or("");
            EXPECT_TRUE(engine::desktop::readWindowState(path.string())) << row;
        }
        target.expectUntouched(row);
    }
}

} // namespace
