/*
 * Renders sound definitions to samples at one fixed rate and measures the result by peak, RMS and
 * length, then checks the text parser by itself. The shipped clips pass from file to parser to
 * synthesiser once, in a shared map that the shipped-clip tests and the repeatability test read.
 * The tests that need exact timing or mixing parse short inline scripts instead, so their expected
 * silences and levels follow from the script text. Two parameterised tables cover note names and
 * faulty scripts. The tests may run in any order, since the map is built by whichever asks first.
 */
#include "engine/sound/Synthesiser.hpp"
#include "engine/sound/SoundError.hpp"
#include "engine/sound/SoundParser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numeric>

namespace {

using engine::sound::SoundDefinition;
using engine::sound::SoundError;
using engine::sound::SoundParser;
using engine::sound::Synthesiser;

constexpr int rate = 44100;

// Looks at the half-open range from..to, with the end cut to the sample count, so the default runs
// to the last sample. An empty range gives 0, the same as silence.
double peakOf(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    double peak = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) {
        peak = std::max(peak, static_cast<double>(std::abs(samples[i])));
    }
    return peak;
}

// The sum starts from 0.0, not 0, so that it is kept as a double over millions of samples. No
// samples gives 0 rather than a division by zero.
double rmsOf(const std::vector<float>& samples) {
    double sum =
        std::accumulate(samples.begin(), samples.end(), 0.0,
                        [](double total, float sample) { return total + sample * sample; });
    return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

std::string soundFolder() {
    return std::string(HOVERBOARD_CONTENT_DIR) + "/sounds";
}

// Every shipped clip, rendered once for all the tests below.
const std::map<std::string, std::pair<SoundDefinition, std::vector<float>>>& shippedClips() {
    // A local static runs the lambda on the first call only; later calls return the same map, so
    // tests must treat it as read-only.
    static const auto clips = [] {
        std::map<std::string, std::pair<SoundDefinition, std::vector<float>>> rendered;
        for (const auto& entry : std::filesystem::directory_iterator(soundFolder())) {
            if (entry.path().extension() == ".sound") {
                SoundDefinition definition = SoundParser::parseFile(entry.path().string());
                std::vector<float> samples = Synthesiser::render(definition, rate);
                // Copied out first, because the definition is moved from in the next statement and
                // its name could be empty by the time the key is read.
                std::string name = definition.name;
                // An existing key is left alone by emplace, so of two files giving the same name
                // only the first one visited is kept.
                rendered.emplace(name, std::make_pair(std::move(definition), std::move(samples)));
            }
        }
        return rendered;
    }();
    return clips;
}

TEST(ShippedSounds, EveryClipTheGamePlaysIsDefined) {
    std::vector<std::string> names;
    for (const auto& [name, clip] : shippedClips()) {
        names.push_back(name);
    }
    // The map hands out its names in ascending order whatever order the folder is read in, so this
    // list must be sorted too: a new clip goes in at its sorted place.
    EXPECT_EQ(names,
              (std::vector<std::string>{
                  "Bonus", "Cheers", "Clink",   "Coins",     "Explosion", "Fail",  "Hit",
                  "Jump",  "Lazer",  "Power",   "RockSound", "Rocket",    "Shoot", "SoundTrackJ",
                  "Spike", "Tada",   "Thunder", "Wear",      "Wind",      "Zap",   "ZapC1"}));
}

TEST(ShippedSounds, HaveTheirLengthAreNeverSilentAndNeverClip) {
    for (const auto& [name, clip] : shippedClips()) {
        const auto& [definition, samples] = clip;
        SCOPED_TRACE(name);
        // Rounded to the nearest sample, not cut: a length of 0.2 s must give 8820 samples even if
        // the product falls a hair below it.
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::llround(definition.length * rate)));
        EXPECT_LE(peakOf(samples), Synthesiser::peakCeiling + 1e-6);
        EXPECT_GT(peakOf(samples), 0.2) << "too quiet to hear over the music";
        EXPECT_GT(rmsOf(samples), 0.03);
        EXPECT_TRUE(
            std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }));
        // Sound begins at once (a late start feels like lag) and fades out to nothing.
        EXPECT_GT(peakOf(samples, 0, rate / 50), 0.01) << "silent for the first 20 ms";
        EXPECT_LT(std::abs(samples.back()), 0.001);
    }
}

TEST(ShippedSounds, EffectsAreShortAndTheMusicTrackLastsSixtySevenSeconds) {
    for (const auto& [name, clip] : shippedClips()) {
        double seconds = clip.second.size() / static_cast<double>(rate);
        if (name == "SoundTrackJ") {
            EXPECT_NEAR(seconds, 67, 1e-3);
            // Music all the way through: no stretch of a second is silent before the fade.
            for (std::size_t start = 0; start + rate < clip.second.size() - 3 * rate;
                 start += rate) {
                // For 67 s of samples the loop's end is at 64 s and a window must finish strictly
                // before it, so the windows start at 0 to 62 s and the last 4 s are left out.
                EXPECT_GT(peakOf(clip.second, start, start + rate), 0.05)
                    << "silent from " << start / rate << " s";
            }
        } else {
            EXPECT_GE(seconds, 0.05) << name;
            EXPECT_LE(seconds, 2.0) << name;
        }
    }
}

TEST(Synthesiser, TheSameDefinitionGivesTheSameSamples) {
    const auto& [definition, samples] = shippedClips().at("Explosion"); // noise as well as tones
    // Compared sample for sample with no tolerance, after other clips may have been rendered in
    // between: noise must not depend on the time or on earlier renders.
    EXPECT_EQ(Synthesiser::render(definition, rate), samples);
}

TEST(Synthesiser, AMixThatWouldClipIsScaledDownAsAWhole) {
    std::string loud = "length 0.2\n";
    for (int i = 0; i < 6; ++i) {
        // Six identical squares start together and stay in phase, so their peaks add up instead of
        // cancelling.
        loud += "layer square\n  level 1\n  pitch 220\n  envelope 0 0 1 0\n";
    }
    std::vector<float> samples =
        Synthesiser::render(SoundParser::parse(loud, "Loud", "loud.sound"), rate);
    // Bounded on both sides: the mix may neither pass the ceiling nor be turned down further than
    // it needs.
    EXPECT_NEAR(peakOf(samples), Synthesiser::peakCeiling, 1e-4);
}

TEST(Synthesiser, LayersStartWhenTheySayAndStopAfterTheirDuration) {
    auto definition = SoundParser::parse("length 1\nlayer sine\n  at 0.4\n  for 0.2\n  pitch 440\n"
                                         "  envelope 0.01 0 1 0.01\n",
                                         "Late", "late.sound");
    std::vector<float> samples = Synthesiser::render(definition, rate);
    // Multiplied before dividing, as 4 / 10 alone is 0 in integers. The range ends at sample
    // 17640, exactly where the layer starts.
    EXPECT_EQ(peakOf(samples, 0, rate * 4 / 10), 0);
    EXPECT_GT(peakOf(samples, rate * 45 / 100, rate * 55 / 100), 0.3);
    // The layer ends at 0.4 + 0.2 = 0.6 s; looking from 0.61 s leaves a margin of 441 samples.
    EXPECT_EQ(peakOf(samples, rate * 61 / 100), 0);
}

TEST(Synthesiser, VoicesPlayTheirNotesOnTheBeatAndRepeatToFillTheClip) {
    // 60 beats a minute: a note in the first second, a rest in the next, and so on.
    auto definition =
        SoundParser::parse("length 4\ntempo 60\npattern p A4 r\nvoice square\n  gate 0.5\n"
                           "  envelope 0.01 0 1 0.01\n  play p\n",
                           "Beat", "beat.sound");
    std::vector<float> samples = Synthesiser::render(definition, rate);
    EXPECT_GT(peakOf(samples, 0, rate / 2), 0.3);
    // A beat lasts 1 s and the gate of 0.5 holds the note for half of it, so silence runs from
    // just after 0.5 s through the rest, up to 2 s.
    EXPECT_EQ(peakOf(samples, rate * 55 / 100, 2 * rate), 0);
    EXPECT_GT(peakOf(samples, 2 * rate, 2 * rate + rate / 2), 0.3) << "the pattern starts again";
    EXPECT_EQ(peakOf(samples, 3 * rate), 0);
}

struct NoteCase {
    const char* note;
    double frequency; // 0: not a note
};

class NoteNames : public testing::TestWithParam<NoteCase> {};

TEST_P(NoteNames, GiveEqualTemperedPitches) {
    auto frequency = SoundParser::noteFrequency(GetParam().note);
    if (GetParam().frequency == 0) {
        EXPECT_FALSE(frequency.has_value());
    } else {
        // Stops the test here when there is no value, as the next line dereferences the optional.
        ASSERT_TRUE(frequency.has_value());
        EXPECT_NEAR(*frequency, GetParam().frequency, 0.01);
    }
}

// Pitches follow 440 * 2^(n/12), n being semitones from A4: C4 is 9 below, giving 261.63. The
// octave number changes at C, so B3 lies just under C4.
INSTANTIATE_TEST_SUITE_P(Notes, NoteNames,
                         testing::Values(NoteCase{"A4", 440}, NoteCase{"A5", 880},
                                         NoteCase{"A0", 27.5}, NoteCase{"C4", 261.63},
                                         NoteCase{"A#4", 466.16}, NoteCase{"Bb4", 466.16},
                                         NoteCase{"B3", 246.94}, NoteCase{"C9", 8372.02},
                                         NoteCase{"H4", 0}, NoteCase{"a4", 0}, NoteCase{"A", 0},
                                         NoteCase{"A44", 0}, NoteCase{"A#", 0}, NoteCase{"", 0}));

struct FaultCase {
    const char* text;
    int line;
    const char* says;
};

class SoundFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(SoundFaults, AreReportedWithFileAndLine) {
    try {
        SoundParser::parse(GetParam().text, "Broken", "Broken.sound");
        // Reached only if the parser accepts the text; it records the failure and returns without
        // entering the catch block.
        FAIL() << "accepted";
    } catch (const SoundError& error) {
        EXPECT_EQ(error.file, "Broken.sound");
        EXPECT_EQ(error.line, GetParam().line) << error.what();
        // Only a fragment of the message is matched, so the wording around it can change freely.
        EXPECT_NE(std::string(error.what()).find(GetParam().says), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SoundFaults,
    testing::Values(FaultCase{"length 0.2\nlayer sine\n  wobble 3\n", 3, "unknown statement"},
                    FaultCase{"length 0.2\nlayer organ\n", 2, "unknown waveform"},
                    FaultCase{"length abc\n", 1, "not a number"},
                    FaultCase{"length 0.2\nlayer sine\n  level 1.5\n", 3, "outside"},
                    FaultCase{"length 0.2\nlayer sine\n  pitch 0\n", 3, "outside"},
                    FaultCase{"length 0.2\nlayer sine\n  pitch 300 900 wobbly\n", 3, "exp"},
                    FaultCase{"length 0.2\n  level 0.5\n", 2, "inside a layer or a voice"},
                    FaultCase{"length 0.2\nlayer sine\n  play a\n", 3, "inside a voice"},
                    FaultCase{"length 1\npattern p C4 X9\n", 2, "not a note"},
                    FaultCase{"length 1\nvoice sine\n  play missing\n", 3, "no pattern"},
                    FaultCase{"length 1\n# only a comment\nvoice sine\n", 3, "plays no notes"},
                    FaultCase{"layer sine\n", 1, "no 'length'"},
                    FaultCase{"length 1\n", 1, "silent"},
                    FaultCase{"length 1\nlayer sine\n  envelope 0.1 0.1 0.5\n", 3,
                              "takes 4 values"}));

TEST(SoundParser, CommentsStartAtAHashThatBeginsAWord) {
    auto definition =
        SoundParser::parse("length 1 # seconds\n# a comment line\nlayer saw\n  pitch F#4 # sharp\n",
                           "Sharp", "sharp.sound");
    ASSERT_EQ(definition.layers.size(), 1u);
    // F#4 is 3 semitones below A4, 440 * 2^(-3/12) = 369.99. Cutting the text at the first hash
    // would leave a bare F, which has no octave.
    EXPECT_NEAR(definition.layers[0].pitchFrom, 369.99, 0.01);
}

TEST(SoundParser, AFileThatCannotBeReadIsAnError) {
    EXPECT_THROW(SoundParser::parseFile("/nonexistent/Nothing.sound"), SoundError);
}

} // namespace
