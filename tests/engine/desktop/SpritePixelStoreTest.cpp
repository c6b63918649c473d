// The pixel cache gives back exactly what it was given, and treats anything else in its
// folder (a cut file, another size, stray bytes) as no entry at all.
#include "engine/desktop/SpritePixelStore.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::desktop::SpritePixelStore;

// Saves generated surfaces in a SpritePixelStore and checks that load returns the same pixels, or
// nothing when the hash, the size or the file's bytes do not match. The store hands out raw SDL
// surfaces, so the tests wrap each result in Surface, whose deleter is this struct, and a failed
// load becomes an empty pointer that tests false. The fixture removes the folder before and after
// each test, so a test starts without entries and the store has to make the folder itself.
struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// Gives each pixel a value mixed from its column and row, so shifted or swapped rows show up in a
// comparison. The unsigned factors make the products wrap instead of overflowing: pixel (1, 1) is
// 0x9E3779B1 ^ 0x9E37 = 0x9E37E786.
Surface patterned(int width, int height) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes and may exceed width * 4, so the step to a row is taken on a byte
        // pointer before the cast.
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            row[x] = static_cast<Uint32>(x * 2654435761u ^ y * 40503u);
        }
    }
    return surface;
}

// Compares row by row and only the w * 4 bytes that hold pixels, so different pitches or padding
// do not matter. Both surfaces must have 4 bytes per pixel. The size check comes first because
// memcmp would otherwise read past the smaller surface.
bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h) {
        return false;
    }
    for (int y = 0; y < a.h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch,
                        static_cast<const Uint8*>(b.pixels) + y * b.pitch,
                        static_cast<std::size_t>(a.w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

class SpritePixelStoreTest : public testing::Test {
  protected:
    fs::path folder =
        fs::temp_directory_path() / ("hoverboard-pixels-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }
    // Takes the first file found, so the folder must exist and hold exactly one entry.
    fs::path onlyEntry() const { return fs::directory_iterator(folder)->path(); }
};

TEST_F(SpritePixelStoreTest, GivesBackWhatWasSavedForThatFileAndSizeOnly) {
    SpritePixelStore store(folder.string());
    const auto hash = SpritePixelStore::hashOf("<svg/>");
    Surface saved = patterned(37, 11);
    ASSERT_TRUE(store.save(hash, *saved));
    Surface loaded(store.load(hash, 37, 11));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(samePixels(*saved, *loaded));
    EXPECT_FALSE(Surface(store.load(hash, 38, 11))) << "another size is another entry";
    EXPECT_FALSE(Surface(store.load(SpritePixelStore::hashOf("<svg />"), 37, 11)))
        << "an edited file is another entry";
}

TEST_F(SpritePixelStoreTest, ADamagedEntryIsNoEntry) {
    SpritePixelStore store(folder.string());
    const auto hash = SpritePixelStore::hashOf("<svg/>");
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&);
    };
    // Opening a stream without the append flag empties the file first, so the third case replaces
    // the whole entry and the fourth leaves zero bytes.
    const Damage damages[] = {
        {"cut short", [](const fs::path& path) { fs::resize_file(path, fs::file_size(path) - 5); }},
        {"bytes after the pixels",
         [](const fs::path& path) { std::ofstream(path, std::ios::app) << "more"; }},
        {"not an entry", [](const fs::path& path) { std::ofstream(path) << "hello"; }},
        {"empty", [](const fs::path& path) { std::ofstream{path}; }},
    };
    for (const Damage& damage : damages) {
        // Clears the previous round's damaged file, so that onlyEntry() finds the one saved next.
        fs::remove_all(folder);
        ASSERT_TRUE(store.save(hash, *patterned(16, 16)));
        damage.apply(onlyEntry());
        EXPECT_FALSE(Surface(store.load(hash, 16, 16))) << damage.what;
    }
}

TEST_F(SpritePixelStoreTest, TrimmingRemovesTheEntriesUsedLongestAgo) {
    SpritePixelStore store(folder.string());
    // Four entries of 16 x 16 pixels, saved an hour apart; the oldest is then read.
    const auto now = fs::file_time_type::clock::now();
    for (int hash = 1; hash <= 4; ++hash) {
        ASSERT_TRUE(store.save(static_cast<std::uint64_t>(hash), *patterned(16, 16)));
    }
    std::uintmax_t entrySize = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Relies on file names that begin with the hash as 16 hex digits: "0000000000000003..."
        // gives 3.
        int hash = std::stoi(entry.path().filename().string().substr(0, 16), nullptr, 16);
        // Entry 1 becomes 9 hours old and entry 4 becomes 6 hours old, so the age order does not
        // hang on how fast the saves ran.
        fs::last_write_time(entry.path(), now - std::chrono::hours(10 - hash));
        entrySize = entry.file_size();
    }
    ASSERT_TRUE(Surface(store.load(1, 16, 16))) << "reading entry 1 makes it the newest";
    // After the read the order from oldest is 2, 3, 4, 1. Room for two entries means that 2 and 3
    // go, and the result is the number removed.
    EXPECT_EQ(store.trimTo(2 * entrySize), 2);
    EXPECT_TRUE(Surface(store.load(1, 16, 16)));
    EXPECT_FALSE(Surface(store.load(2, 16, 16)));
    EXPECT_FALSE(Surface(store.load(3, 16, 16)));
    EXPECT_TRUE(Surface(store.load(4, 16, 16)));
    EXPECT_EQ(store.trimTo(2 * entrySize), 0) << "within the size: nothing to remove";
}

TEST_F(SpritePixelStoreTest, NoFolderKeepsNothing) {
    SpritePixelStore store("");
    EXPECT_FALSE(store.save(1, *patterned(4, 4)));
    EXPECT_FALSE(Surface(store.load(1, 4, 4)));
}

TEST_F(SpritePixelStoreTest, AFolderThatCannotBeMadeIsNoFault) {
    fs::create_directories(folder);
    // A plain file stands where the store's parent folder would have to be, so creating the folder
    // fails.
    std::ofstream(folder / "file") << "in the way";
    SpritePixelStore store((folder / "file" / "sprites").string());
    EXPECT_FALSE(store.save(1, *patterned(4, 4)));
    EXPECT_FALSE(Surface(store.load(1, 4, 4)));
}

} // namespace
