// The mixer with SDL's dummy audio driver: real channels, no speakers.
#include "engine/desktop/MixerAudio.hpp"

#include "engine/Log.hpp"
#include "engine/sound/ClipLibrary.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using engine::desktop::MixerAudio;
using engine::desktop::MixerOptions;
using engine::sound::ClipLibrary;

// Plays sounds through a MixerAudio on SDL's dummy driver and judges the outcome by the channel
// counts SDL_mixer itself reports. The fixture writes two clip files, puts a ClipLibrary on their
// folder and opens a 16-channel mixer on that library, so every test begins with fresh objects.
// The tests then start, pause and stop sounds under the three source numbers here, which have to
// differ so that acting on one source can be told from acting on another.
constexpr int music = 1;
constexpr int player = 2;
constexpr int enemy = 3;

class MixerAudioTest : public testing::Test {
  protected:
    void SetUp() override {
        // Set before the mixer opens, since SDL reads the variable when audio starts; the 1
        // replaces a value already in the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        folder_ = fs::temp_directory_path() / ("hoverboard-mixer-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        // Long enough that nothing ends by itself during a test.
        std::ofstream(folder_ / "Long.sound") << "length 4\nlayer sine\n  pitch 440\n";
        std::ofstream(folder_ / "Song.sound") << "length 6\nlayer triangle\n  pitch 220\n";
        clips_ = std::make_unique<ClipLibrary>(folder_.string(), 22050, log_);
        MixerOptions options;
        options.channels = 16;
        options.musicClips = {"Song"};
        std::string error;
        audio_ = MixerAudio::open(*clips_, options, log_, error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use
        // audio_ unchecked.
        ASSERT_TRUE(audio_) << error;
    }
    void TearDown() override {
        // The mixer was opened on *clips_, so it goes before the library, and the folder goes
        // last. TearDown also runs after a failed SetUp, where resetting an empty pointer does
        // nothing.
        audio_.reset();
        clips_.reset();
        fs::remove_all(folder_);
    }
    // Channel -1 asks SDL_mixer for the count over all channels; a paused channel still counts as
    // playing.
    static int playing() { return Mix_Playing(-1); }
    static int paused() { return Mix_Paused(-1); }

    fs::path folder_;
    engine::Log log_;
    std::unique_ptr<ClipLibrary> clips_;
    std::unique_ptr<MixerAudio> audio_;
};

TEST_F(MixerAudioTest, OneShotsOverlapAndStopOrPauseWithTheirSource) {
    audio_->playOneShot(player, "Long", 1);
    audio_->playOneShot(player, "Long", 1);
    audio_->playOneShot(enemy, "Long", 1);
    EXPECT_EQ(playing(), 3);
    audio_->pause(player);
    EXPECT_EQ(paused(), 2);
    audio_->resume(player);
    EXPECT_EQ(paused(), 0);
    audio_->stop(player);
    EXPECT_EQ(playing(), 1) << "the other source plays on";
}

TEST_F(MixerAudioTest, PlayingASourcesOwnClipAgainStartsItOver) {
    audio_->play(music, "Song", 1, true);
    audio_->play(music, "Song", 1, true);
    EXPECT_EQ(playing(), 1);
    audio_->stop(music);
    EXPECT_EQ(playing(), 0);
}

TEST_F(MixerAudioTest, ASourceDoesNotReachAChannelTheMixerGaveToAnotherSound) {
    audio_->playOneShot(player, "Long", 1);
    // Halting through SDL_mixer directly bypasses audio_, so no stop(player) has told it that the
    // shot is over.
    Mix_HaltChannel(-1);                   // as if the shot had ended by itself
    audio_->playOneShot(enemy, "Long", 1); // takes the freed channel
    audio_->pause(player);
    audio_->stop(player);
    // If the player's old claim still held, stop would bring this to 0.
    EXPECT_EQ(playing(), 1);
    EXPECT_EQ(paused(), 0);
}

TEST_F(MixerAudioTest, ABurstOfOneShotsNeverCutsTheMusic) {
    audio_->play(music, "Song", 1, true);
    // 40 shots against 16 channels, one of them held by the music, so they cannot all sound at
    // once.
    for (int shot = 0; shot < 40; ++shot) {
        audio_->playOneShot(player, "Long", 1);
    }
    audio_->stop(player);
    EXPECT_EQ(playing(), 1) << "the music is the one sound left";
}

TEST_F(MixerAudioTest, SceneChangesStopEverything) {
    audio_->play(music, "Song", 1, false);
    audio_->playOneShot(player, "Long", 1);
    audio_->stopAll();
    EXPECT_EQ(playing(), 0);
    audio_->playOneShot(player, "Long", 1);
    EXPECT_EQ(playing(), 1);
}

// As when the audio device goes away and another one comes: the clips the first mixer
// played still sound through the next.
TEST_F(MixerAudioTest, AMixerOpenedAgainPlaysTheClipsTheFirstOnePlayed) {
    audio_->playOneShot(player, "Long", 1);
    audio_->play(enemy, "Song", 1, true);
    EXPECT_EQ(playing(), 2);
    // The first mixer is gone before the second opens, while clips_ lives on with whatever it
    // loaded for the first.
    audio_.reset();
    MixerOptions options;
    options.channels = 16;
    std::string error;
    audio_ = MixerAudio::open(*clips_, options, log_, error);
    ASSERT_TRUE(audio_) << error;
    audio_->playOneShot(player, "Long", 1);
    audio_->play(enemy, "Song", 1, true);
    EXPECT_EQ(playing(), 2);
}

TEST_F(MixerAudioTest, UnknownClipsPlayNothing) {
    EXPECT_FALSE(audio_->hasClip("Nothing"));
    audio_->playOneShot(player, "Nothing", 1);
    EXPECT_EQ(playing(), 0);
}

} // namespace
