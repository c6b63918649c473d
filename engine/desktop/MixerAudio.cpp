/*
 * Plays the library's clips on SDL_mixer channels for numbered sources and scales the channel
 * volumes so that the mix stays under its ceiling. A play request goes through the chunk cache to
 * a free channel, gets its level and the ducking worked out, and leaves the source a channel and
 * ticket to find the sound by later. Pause, resume and stop first drop the entries whose sound has
 * ended, then act on the channels left. Levels of ended sounds keep counting towards the mix until
 * update() runs, so it has to be called regularly.
 */
#include "engine/desktop/MixerAudio.hpp"

#include "engine/Log.hpp"
#include "engine/sound/ClipLibrary.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine::desktop {

std::unique_ptr<MixerAudio> MixerAudio::open(sound::ClipLibrary& clips, MixerOptions options,
                                             Log& log, std::string& error) {
    // Counted: each mixer holds the audio subsystem up once, and lets go of it once.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // Copied before any clean-up, since a later SDL call may replace the error text.
        error = SDL_GetError();
        return nullptr;
    }
    // Mono at the library's rate, exactly: SDL converts for the device, and the chunks
    // can be handed to the mixer as they are.
    if (Mix_OpenAudioDevice(clips.sampleRate(), AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio(clips, std::move(options), log));
    return audio;
}

MixerAudio::MixerAudio(sound::ClipLibrary& clips, MixerOptions options, Log& log)
    : clips_(clips), options_(std::move(options)), log_(log) {
    // The count the mixer returns, not the one asked for, sizes both tables, so that every channel
    // it hands out has its entry. Ticket 0 means unused: real tickets start at 1.
    int channels = Mix_AllocateChannels(std::clamp(options_.channels, 8, 256));
    tickets_.assign(static_cast<std::size_t>(channels), 0);
    levels_.assign(static_cast<std::size_t>(channels), {});
}

MixerAudio::~MixerAudio() {
    // Playback stops before the chunks it reads are freed, and the device closes after that.
    // Freeing a chunk leaves the samples alone, as they belong to the library.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) {
        if (chunk.chunk != nullptr) {
            Mix_FreeChunk(chunk.chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::hasClip(const std::string& name) const {
    return clips_.has(name);
}

MixerAudio::Chunk* MixerAudio::chunk(const std::string& clip) {
    if (auto found = chunks_.find(clip); found != chunks_.end()) {
        return found->second.chunk != nullptr ? &found->second : nullptr;
    }
    // The entry is made before the clip is loaded, so a missing, empty or refused clip stays as a
    // null chunk: later calls return at the lookup, without loading or logging again.
    Chunk& made = chunks_[clip];
    const std::vector<std::int16_t>* samples = clips_.samples(clip);
    if (samples == nullptr || samples->empty()) {
        return nullptr;
    }
    // The mixer only reads a chunk's samples.
    made.chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples->data())),
                          static_cast<Uint32>(samples->size() * sizeof(std::int16_t)));
    if (made.chunk == nullptr) {
        log_.write("Sound " + clip + " cannot be played: " + Mix_GetError());
        return nullptr;
    }
    int largest = 0;
    for (std::int16_t sample : *samples) {
        largest = std::max(largest, std::abs(static_cast<int>(sample)));
    }
    made.peak = largest / 32768.0;
    return &made;
}

void MixerAudio::balance(bool refresh) {
    double sum = 0;
    for (std::size_t channel = 0; channel < levels_.size(); ++channel) {
        const int index = static_cast<int>(channel);
        // A paused channel keeps its share, so resuming it cannot push the mix past the ceiling.
        if (refresh && Mix_Playing(index) == 0 && Mix_Paused(index) == 0) {
            levels_[channel] = {};
        }
        sum += levels_[channel].wanted * levels_[channel].peak;
    }
    // Two full-peak clips wanted at 0.7 and 0.9 sum to 1.6, so ducking is 0.89 / 1.6, about 0.556.
    // They play at about 0.39 and 0.50, which become mixer volumes 49 and 64 of 128.
    const double ducking = sum > ceiling ? ceiling / sum : 1.0;
    // With the share unchanged no channel is touched, so a caller that changed a channel's wanted
    // level must set its volume itself.
    if (ducking == ducking_) {
        return;
    }
    ducking_ = ducking;
    for (std::size_t channel = 0; channel < levels_.size(); ++channel) {
        if (levels_[channel].wanted > 0) {
            setVolume(static_cast<int>(channel));
        }
    }
}

// Rounded down: the sum stays under the ceiling.
void MixerAudio::setVolume(int channel) {
    const double level = levels_[static_cast<std::size_t>(channel)].wanted * ducking_;
    Mix_Volume(channel, static_cast<int>(std::floor(level * MIX_MAX_VOLUME)));
}

void MixerAudio::update() {
    balance(true);
}

std::optional<MixerAudio::Playing> MixerAudio::start(const std::string& clip, double volume,
                                                     bool loop) {
    Chunk* sound = chunk(clip);
    if (sound == nullptr) {
        return std::nullopt;
    }
    // A free channel only: a busy one is never taken, so a burst cannot cut the music.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || static_cast<std::size_t>(channel) >= tickets_.size()) {
        if (!warnedFull_) {
            warnedFull_ = true;
            log_.write("Every sound channel is busy; a sound was skipped");
        }
        return std::nullopt;
    }
    ChannelLevel& level = levels_[static_cast<std::size_t>(channel)];
    level = {options_.musicClips.count(clip) != 0, volume, 0, sound->peak};
    level.wanted = wantedLevel(level);
    // Set before it plays: turned down already when it would take the mix past the ceiling.
    balance(false);
    // Needed even after balancing, which returns early when the ducking stays the same; the
    // channel would keep the volume of its previous sound.
    setVolume(channel);
    if (Mix_PlayChannel(channel, sound->chunk, loop ? -1 : 0) < 0) {
        // Nothing plays here after all, so the next balance must not count it.
        levels_[static_cast<std::size_t>(channel)] = {};
        return std::nullopt;
    }
    tickets_[static_cast<std::size_t>(channel)] = nextTicket_;
    return Playing{channel, nextTicket_++};
}

double MixerAudio::wantedLevel(const ChannelLevel& level) const {
    double category = level.music ? options_.musicVolume : options_.effectsVolume;
    // A volume of 0.5 for music at 0.7 under a master of 1 gives 0.35. The clamp keeps a large
    // request from playing louder than the clip itself.
    return std::clamp(level.volume * category * options_.masterVolume, 0.0, 1.0);
}

void MixerAudio::setVolumes(double master, double music, double effects) {
    options_.masterVolume = master;
    options_.musicVolume = music;
    options_.effectsVolume = effects;
    for (ChannelLevel& level : levels_) {
        level.wanted = wantedLevel(level);
    }
    balance(false);
    for (std::size_t channel = 0; channel < levels_.size(); ++channel) {
        // Tests the source's volume, not the wanted level: a category just turned down to 0 has a
        // wanted level of 0 and still has to be silenced.
        if (levels_[channel].volume > 0) {
            setVolume(static_cast<int>(channel));
        }
    }
}

bool MixerAudio::live(const Playing& playing) const {
    // If a sound with ticket 5 ended on channel 3 and another started there with ticket 9, the
    // first no longer matches, though the channel is playing.
    return tickets_[static_cast<std::size_t>(playing.channel)] == playing.ticket &&
           (Mix_Playing(playing.channel) != 0 || Mix_Paused(playing.channel) != 0);
}

void MixerAudio::forget(Source& source) {
    auto dead = [this](const Playing& playing) { return !live(playing); };
    std::erase_if(source.oneShots, dead);
    std::erase_if(source.own, dead);
}

template <class Action> void MixerAudio::eachLive(int sourceId, Action action) {
    auto found = sources_.find(sourceId);
    if (found == sources_.end()) {
        return;
    }
    // Without this the action could reach a channel that now plays another source's sound.
    forget(found->second);
    for (const Playing& playing : found->second.oneShots) {
        action(playing.channel);
    }
    for (const Playing& playing : found->second.own) {
        action(playing.channel);
    }
}

void MixerAudio::playOneShot(int sourceId, const std::string& clip, double volume) {
    Source& source = sources_[sourceId];
    forget(source);
    if (auto playing = start(clip, volume, false)) {
        source.oneShots.push_back(*playing);
    }
}

void MixerAudio::play(int sourceId, const std::string& clip, double volume, bool loop) {
    Source& source = sources_[sourceId];
    // Ended entries go first, so the halt below cannot cut off a sound that has since taken the
    // channel. One-shots of the source play on.
    forget(source);
    // The source's own clip starts again from the beginning.
    for (const Playing& playing : source.own) {
        Mix_HaltChannel(playing.channel);
    }
    source.own.clear();
    if (auto playing = start(clip, volume, loop)) {
        source.own.push_back(*playing);
    }
}

void MixerAudio::pause(int sourceId) {
    // SDL_mixer marks a paused channel with the tick it was paused at, so a pause in the
    // first millisecond after SDL started (tick 0) would leave the channel playing.
    while (SDL_GetTicks() == 0) {
        SDL_Delay(1);
    }
    eachLive(sourceId, [](int channel) { Mix_Pause(channel); });
}

void MixerAudio::resume(int sourceId) {
    eachLive(sourceId, [](int channel) { Mix_Resume(channel); });
}

void MixerAudio::stop(int sourceId) {
    eachLive(sourceId, [](int channel) { Mix_HaltChannel(channel); });
    // Erased only after its channels are halted, because they are found through this entry.
    sources_.erase(sourceId);
}

void MixerAudio::stopAll() {
    Mix_HaltChannel(-1);
    sources_.clear();
}

} // namespace engine::desktop
