// Clips are rendered straight into the mixer's 16-bit samples, a block at a time. They
// must be the very samples the game has always played, which were mixed whole as floats
// and then rounded: the checksums below were taken from that output. A tone that starts
// in one block and ends in another, noise drawn after long tonal voices, and a clip loud
// enough to be scaled down all have to come out bit for bit the same.
#include "engine/sound/ClipLibrary.hpp"
#include "engine/sound/SoundParser.hpp"
#include "engine/sound/Synthesiser.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::sound::ClipLibrary;
using engine::sound::SoundDefinition;
using engine::sound::SoundParser;
using engine::sound::Synthesiser;

std::uint64_t checksumOf(const std::vector<std::int16_t>& samples) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a over the little-endian bytes
    for (std::int16_t sample : samples) {
        const auto bits = static_cast<std::uint16_t>(sample);
        hash = (hash ^ (bits & 0xffu)) * 1099511628211ull;
        hash = (hash ^ (bits >> 8)) * 1099511628211ull;
    }
    return hash;
}

struct ClipCase {
    const char* clip;
    int rate;
    std::size_t samples;
    std::uint64_t checksum;
};

// Two rates: the game's, and the lower one the mixer tests open.
const ClipCase shipped[] = {
    {"Clink", 44100, 8820, 0x7e85e078f05c1917},
    {"Clink", 22050, 4410, 0x7c18ffc9e7e05885},
    {"Bonus", 44100, 15876, 0x837a1ed8f1eb9be9},
    {"Bonus", 22050, 7938, 0x53e5b74722cde3af},
    {"Cheers", 44100, 66150, 0x4ab0e41800723b6e},
    {"Cheers", 22050, 33075, 0x29269440e7bd7447},
    {"Coins", 44100, 14994, 0x6647ce3acaf238b0},
    {"Coins", 22050, 7497, 0x54d88ba85f95c398},
    {"Explosion", 44100, 37485, 0x1735e8af0b04ae55},
    {"Explosion", 22050, 18743, 0x00b9fc3d7055b917},
    {"Fail", 44100, 57330, 0x345353ef7d6c949b},
    {"Fail", 22050, 28665, 0x4747cad938e59bc7},
    {"Hit", 44100, 9702, 0xfe636ff7c16f489e},
    {"Hit", 22050, 4851, 0x4a5dc09dd1282dfa},
    {"Jump", 44100, 8820, 0x2bebb971578a8c63},
    {"Jump", 22050, 4410, 0x2639e5c00bd80d46},
    {"Lazer", 44100, 13230, 0x2c2bdbaba1d1cd79},
    {"Lazer", 22050, 6615, 0xc504cfc772ed617d},
    {"Power", 44100, 27342, 0x5419ac2202513056},
    {"Power", 22050, 13671, 0x39178fb311b9243a},
    {"RockSound", 44100, 17640, 0xc563b4871abc819c},
    {"RockSound", 22050, 8820, 0x12354d5bc6a6d855},
    {"Rocket", 44100, 41895, 0x31f608f5ff40eab8},
    {"Rocket", 22050, 20948, 0x5852cf0a5d7b8a13},
    {"Shoot", 44100, 6174, 0x8ea27109ac851ca3},
    {"Shoot", 22050, 3087, 0xc42fe4692b858b99},
    {"SoundTrackJ", 44100, 2954700, 0x9a418a5204ff79b3},
    {"SoundTrackJ", 22050, 1477350, 0x7f1184c1b48a0a23},
    {"Spike", 44100, 9702, 0x0c85240f01d91601},
    {"Spike", 22050, 4851, 0x55e4966600416cc1},
    {"Tada", 44100, 48510, 0x601770ca2815085d},
    {"Tada", 22050, 24255, 0x9b1061996f9ae0fc},
    {"Thunder", 44100, 70560, 0x8ebf61427227bb00},
    {"Thunder", 22050, 35280, 0x846989827cd7decc},
    {"Wear", 44100, 14994, 0xc468dff91573e7bc},
    {"Wear", 22050, 7497, 0xb1110bbe2854ebbc},
    {"Wind", 44100, 57330, 0x3be5c55e69ab1c56},
    {"Wind", 22050, 28665, 0x4092ad3bd99736b5},
    {"Zap", 44100, 10584, 0x7fccdb37ced02289},
    {"Zap", 22050, 5292, 0xaef1ba24c1edc18e},
    {"ZapC1", 44100, 14994, 0xc1aa536ba176d377},
    {"ZapC1", 22050, 7497, 0x32498233569e169a},
};

TEST(SixteenBitRender, EveryShippedClipGivesTheSamplesItAlwaysGave) {
    const std::string folder = std::string(HOVERBOARD_CONTENT_DIR) + "/sounds/";
    std::size_t clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        clips += entry.path().extension() == ".sound" ? 1 : 0;
    }
    EXPECT_EQ(clips * 2, std::size(shipped)) << "a clip without its checksum";
    for (const ClipCase& clip : shipped) {
        SCOPED_TRACE(std::string(clip.clip) + " at " + std::to_string(clip.rate));
        SoundDefinition definition = SoundParser::parseFile(folder + clip.clip + ".sound");
        std::vector<std::int16_t> samples = Synthesiser::renderSixteenBit(definition, clip.rate);
        EXPECT_EQ(samples.size(), clip.samples);
        EXPECT_EQ(checksumOf(samples), clip.checksum);
        EXPECT_EQ(samples, ClipLibrary::toSixteenBit(Synthesiser::render(definition, clip.rate)));
    }
}

// Several blocks long; a noise layer after a swept, vibrating square; notes that bend;
// a noise voice after a tonal one; loud enough to be scaled down; a fade at the end.
TEST(SixteenBitRender, NoiseAfterTonesAcrossBlocksInALimitedClip) {
    const SoundDefinition definition = SoundParser::parse(
        "length 0.5\ntempo 240\ngain 1.4\nfade 0.05\n"
        "layer square\n  level 0.8\n  pitch 300 900 exp\n  vibrato 6 0.5\n"
        "layer noise\n  at 0.1\n  level 0.7\n  pitch 4000 900\n  lowpass 5000 300\n"
        "pattern p A4 r:0.5 C5:0.5 E5\n"
        "voice saw\n  level 0.6\n  sweep -12 0.05\n  play p\n"
        "voice noise\n  level 0.5\n  gate 0.5\n  play p\n",
        "Mixed", "mixed.sound");
    const ClipCase cases[] = {{"Mixed", 44100, 22050, 0xebb475101f954f62},
                              {"Mixed", 22050, 11025, 0xcb30e2404c743684}};
    for (const ClipCase& clip : cases) {
        SCOPED_TRACE(clip.rate);
        std::vector<std::int16_t> samples = Synthesiser::renderSixteenBit(definition, clip.rate);
        EXPECT_EQ(samples.size(), clip.samples);
        EXPECT_EQ(checksumOf(samples), clip.checksum);
    }
}

} // namespace
