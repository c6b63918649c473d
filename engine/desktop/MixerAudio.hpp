#pragma once
// Sound through SDL_mixer. Clips come from the clip library and become mixer chunks the
// first time they play. Each source's channels are tracked here (the mixer has no pause
// of a group): a channel is remembered with the ticket it was started under, so once
// the mixer hands that channel to another sound, the old source no longer reaches it.
// The mix never reaches full scale: whenever the loudest the sounds playing together could
// add up to passes a ceiling just under it, every channel is turned down by the same share
// (and back up as they end), so a burst of clicks over the music ducks it instead of
// clipping.
#include "engine/AudioOutput.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {
class Log;
}

namespace engine::sound {
class ClipLibrary;
}

namespace engine::desktop {

struct MixerOptions {
    double masterVolume = 1;
    double musicVolume = 0.7;
    double effectsVolume = 0.9;
    std::set<std::string> musicClips; // played at the music volume
    int channels = 32; // enough that a burst of one-shots never takes the music's channel
};

class MixerAudio : public AudioOutput {
  public:
    // Opens the default audio device; null, with the reason in `error`, when there is none.
    static std::unique_ptr<MixerAudio> open(sound::ClipLibrary& clips, MixerOptions options,
                                            Log& log, std::string& error);
    ~MixerAudio() override;

    bool hasClip(const std::string& name) const override;
    void playOneShot(int sourceId, const std::string& clip, double volume) override;
    void play(int sourceId, const std::string& clip, double volume, bool loop) override;
    void pause(int sourceId) override;
    void resume(int sourceId) override;
    void stop(int sourceId) override;
    void stopAll() override;
    void update() override;
    // New volumes, for what plays now as well as what starts later.
    void setVolumes(double master, double music, double effects);

    // The highest the mix may reach, as a share of full scale.
    static constexpr double ceiling = 0.89;

  private:
    struct Playing {
        int channel;
        std::uint64_t ticket;
    };
    struct Source {
        std::vector<Playing> oneShots;
        std::vector<Playing> own; // the source's clip: at most one at a time
    };
    struct Chunk {
        Mix_Chunk* chunk = nullptr; // over the library's samples: it outlives the mixer
        double peak = 0;            // the largest sample, as a share of full scale
    };
    struct ChannelLevel {
        bool music = false;
        double volume = 0; // as the source asked, before the settings' volumes
        double wanted = 0; // the level asked for, before any ducking
        double peak = 0;   // of what it plays
    };

    MixerAudio(sound::ClipLibrary& clips, MixerOptions options, Log& log);
    Chunk* chunk(const std::string& clip);
    // Sets every channel's volume: as asked, or all turned down by the share that keeps
    // the sum of their peaks under the ceiling; `refresh` first forgets the channels that
    // ended (once a frame: asking the mixer about every channel at each sound is too slow).
    void balance(bool refresh);
    void setVolume(int channel);
    double wantedLevel(const ChannelLevel& level) const; // with the settings' volumes
    // Starts a clip on a free channel; none when every channel is busy.
    std::optional<Playing> start(const std::string& clip, double volume, bool loop);
    bool live(const Playing& playing) const;
    void forget(Source& source);
    template <class Action> void eachLive(int sourceId, Action action);

    sound::ClipLibrary& clips_;
    MixerOptions options_;
    Log& log_;
    std::map<std::string, Chunk> chunks_;
    std::map<int, Source> sources_;
    std::vector<std::uint64_t> tickets_; // per channel: the ticket of what it plays now
    std::vector<ChannelLevel> levels_;   // per channel
    double ducking_ = 1;
    std::uint64_t nextTicket_ = 1;
    bool warnedFull_ = false;
};

} // namespace engine::desktop
