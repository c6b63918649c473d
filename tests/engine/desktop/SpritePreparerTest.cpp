// Sprites prepared on the worker threads are the sprites prepared at once: the same
// pixels, opacity and cache entries; a sprite prepared into the pixel cache alone holds
// no pixels; and a preparer can be closed with work left.
#include "engine/desktop/SpritePreparer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::desktop::PreparedSprite;
using engine::desktop::SpritePixelStore;
using engine::desktop::SpritePreparer;

// The rectangle covers the whole view box, so no pixel is left transparent and the sprite counts
// as opaque.
const std::string solid =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 9"><rect width="16" height="9" fill="#203040"/></svg>)";
// A circle of radius 4 in a box of 10 leaves the corners clear, so this sprite must not count as
// opaque.
const std::string round =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle cx="5" cy="5" r="4" fill="#ff8000"/></svg>)";

// Rows are stepped by pitch, which may be longer than the width times 4 bytes, and only the width
// is copied. Two surfaces with different padding therefore still compare equal. The pixels must be
// 32 bits wide.
std::vector<Uint32> pixelsOf(const SDL_Surface& surface) {
    std::vector<Uint32> pixels;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        pixels.insert(pixels.end(), row, row + surface.w);
    }
    return pixels;
}

// The process id in the folder name keeps test programs running at the same time apart. Clearing
// it before as well as after removes what an earlier, broken-off run with the same id may have
// left, which could otherwise be read as cached sprites.
class SpritePreparerTest : public testing::Test {
  protected:
    fs::path folder =
        fs::temp_directory_path() / ("hoverboard-preparer-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(SpritePreparerTest, GivesWhatPreparingAtOnceGives) {
    SpritePixelStore pixels((folder / "cache").string());
    // The sprites to compare with go through a store of their own, so they cannot simply be read
    // back from the cache the workers have just filled.
    SpritePixelStore none("");
    // Declared after the store it is given, so it is destroyed first, while that store still
    // stands.
    SpritePreparer preparer(pixels, 2);
    struct Sprite {
        std::string name;
        const std::string* svg;
        int width;
        int height;
        bool opaque;
    };
    // Each drawing comes in two sizes under one name, so the size has to be part of the key. 160
    // by 90 keeps the drawing's 16:9 shape; 37 by 61 does not, yet must still come out opaque,
    // with no clear bars at the edges.
    const std::vector<Sprite> sprites{{"solid", &solid, 160, 90, true},
                                      {"solid", &solid, 37, 61, true},
                                      {"round", &round, 64, 64, false},
                                      {"round", &round, 20, 50, false}};
    // Everything is asked for before anything is taken, so the two workers have several sprites in
    // hand at once.
    for (const Sprite& sprite : sprites) {
        preparer.request({sprite.name, sprite.width, sprite.height}, *sprite.svg,
                         SpritePixelStore::hashOf(*sprite.svg));
    }
    for (const Sprite& sprite : sprites) {
        SpritePreparer::Key key{sprite.name, sprite.width, sprite.height};
        EXPECT_TRUE(preparer.requested(key));
        std::optional<PreparedSprite> prepared = preparer.take(key);
        // Fatal, because the surface is dereferenced below. The optional and the pointer inside it
        // are checked separately, as one can be set without the other.
        ASSERT_TRUE(prepared && prepared->surface) << sprite.name;
        PreparedSprite atOnce = engine::desktop::prepareSprite(
            none, *sprite.svg, SpritePixelStore::hashOf(*sprite.svg), sprite.width, sprite.height);
        ASSERT_NE(atOnce.surface, nullptr);
        EXPECT_EQ(prepared->surface->w, sprite.width) << "rasterised at the size asked for";
        EXPECT_EQ(prepared->surface->h, sprite.height);
        EXPECT_EQ(pixelsOf(*prepared->surface), pixelsOf(*atOnce.surface)) << sprite.name;
        EXPECT_EQ(prepared->opaque, sprite.opaque) << sprite.name;
        EXPECT_FALSE(preparer.requested(key)) << "handed over once";
        // Once taken, the surface belongs to the caller, who has to free it.
        SDL_FreeSurface(prepared->surface);
        SDL_FreeSurface(atOnce.surface);
    }
    // Every size was kept: a second preparing reads them back instead of rasterising.
    PreparedSprite again =
        engine::desktop::prepareSprite(pixels, round, SpritePixelStore::hashOf(round), 20, 50);
    EXPECT_FALSE(again.rasterised);
    SDL_FreeSurface(again.surface);
}

// Taking an unknown key must return empty at once; waiting for a sprite nobody requested would
// never end.
TEST_F(SpritePreparerTest, NothingToTakeThatWasNeverAskedFor) {
    SpritePixelStore pixels("");
    SpritePreparer preparer(pixels, 1);
    EXPECT_FALSE(preparer.take({"solid", 10, 10}));
    EXPECT_FALSE(preparer.ready({"solid", 10, 10}));
}

TEST_F(SpritePreparerTest, AnSvgThatCannotBeReadIsPreparedAsNothing) {
    SpritePixelStore pixels("");
    SpritePreparer preparer(pixels, 1);
    // The markup breaks off in the middle of an attribute.
    preparer.request({"broken", 10, 10}, "<svg viewBox='0 0 1 1'><rect width=", 1);
    std::optional<PreparedSprite> prepared = preparer.take({"broken", 10, 10});
    // A failed sprite still yields a value, perhaps with a null surface, so the caller can tell
    // that the work is over.
    ASSERT_TRUE(prepared);
    if (prepared->surface != nullptr) {
        SDL_FreeSurface(prepared->surface); // an empty picture is fine too: it is not a crash
    }
    EXPECT_FALSE(prepared->opaque);
}

TEST_F(SpritePreparerTest, ClosesWithWorkLeftAndSpritesNeverTaken) {
    SpritePixelStore pixels("");
    SpritePreparer preparer(pixels, 2);
    // Forty different sizes make forty keys. Only one is taken, so 39 are left, finished or not,
    // when the preparer is destroyed at the end of the test.
    for (int size = 100; size < 140; ++size) {
        preparer.request({"solid", size, size}, solid, 1);
    }
    std::optional<PreparedSprite> first = preparer.take({"solid", 100, 100});
    ASSERT_TRUE(first);
    SDL_FreeSurface(first->surface);
}

TEST_F(SpritePreparerTest, ASpritePreparedIntoTheCacheAloneHoldsNoPixelsAndIsReadFromIt) {
    SpritePixelStore pixels((folder / "cache").string());
    SpritePreparer preparer(pixels, 1);
    const SpritePreparer::Key key{"solid", 160, 90};
    // The final false asks for the cache entry only, without keeping the pixels in memory for
    // take().
    preparer.request(key, solid, SpritePixelStore::hashOf(solid), false);
    // Ready once the worker is done: `take` waits for it and hands over no pixels.
    EXPECT_FALSE(preparer.take(key)) << "its pixels were let go";
    EXPECT_FALSE(preparer.ready(key)) << "handed over once";
    // What it made is in the cache, read back without rasterising.
    PreparedSprite read =
        engine::desktop::prepareSprite(pixels, solid, SpritePixelStore::hashOf(solid), 160, 90);
    EXPECT_FALSE(read.rasterised);
    // The opacity has to come back from the cache along with the pixels.
    EXPECT_TRUE(read.opaque);
    SDL_FreeSurface(read.surface);

    // Ready before it is taken, with its opacity known, and not prepared twice.
    const SpritePreparer::Key other{"round", 64, 64};
    preparer.request(other, round, SpritePixelStore::hashOf(round), false);
    // ready() does not wait, so the test polls: 1000 rounds of 10 ms, about 10 seconds at most. If
    // the sprite never gets ready, the check below fails instead of the test hanging.
    for (int wait = 0; wait < 1000 && !preparer.ready(other); ++wait) {
        SDL_Delay(10);
    }
    ASSERT_TRUE(preparer.ready(other));
    // Asked without taking the sprite, so the entry is still there for the repeated request below.
    EXPECT_FALSE(preparer.opaque(other));
    EXPECT_FALSE(preparer.anyReady()) << "nothing to upload ahead: no pixels are held";
    preparer.request(other, round, SpritePixelStore::hashOf(round), false);
    // A repeat that had been queued would show up here as work; none means the finished entry was
    // recognised.
    EXPECT_EQ(preparer.inWork(), 0u);
}

// The counterpart of the test above: the request again passes false, but this time take() must
// hand over a surface, since dropping the pixels would lose the sprite.
TEST_F(SpritePreparerTest, WithoutAPixelCacheASpriteKeepsItsPixels) {
    SpritePixelStore none("");
    SpritePreparer preparer(none, 1);
    const SpritePreparer::Key key{"solid", 32, 18};
    preparer.request(key, solid, SpritePixelStore::hashOf(solid), false);
    std::optional<PreparedSprite> prepared = preparer.take(key);
    ASSERT_TRUE(prepared && prepared->surface) << "nowhere else to read it from";
    SDL_FreeSurface(prepared->surface);
}

} // namespace
