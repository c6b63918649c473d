#pragma once
// The tones a sound definition sounds, in the order they draw from the clip's one noise
// generator (layers first, then each voice's notes in turn), each rendered a stretch at
// a time: a tone goes on where it stopped, so a clip can be mixed in blocks.
#include "engine/sound/SoundDefinition.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::sound {

// A small, stable generator: noise must sound the same on every machine and every run.
class NoiseSource {
  public:
    explicit NoiseSource(const std::string& seedText);
    double next(); // uniform in [-1, 1)

  private:
    std::uint64_t state_;
};

// How a tone's pitch moves, seconds into the tone: a layer sweeps over its duration, a
// voice's note may bend over the voice's sweep time.
struct PitchCurve {
    enum class Kind { LayerLinear, LayerExponential, Note } kind = Kind::Note;
    double from = 440;
    double to = 440;
    double duration = 0;      // layers: the sweep's length
    double bendSeconds = 0;   // notes
    double bendSemitones = 0; // notes

    double at(double t) const;
};

// One sounding tone of a clip, and where it has got to.
class ToneRun {
  public:
    ToneRun(const Tone& tone, PitchCurve pitch, std::size_t first, std::size_t count,
            double duration, double rate);

    // The tone's first noise value is drawn as it starts.
    void startFrom(NoiseSource noise);
    std::size_t first() const { return first_; }
    std::size_t end() const { return first_ + count_; }
    bool isNoise() const { return tone_->wave == Waveform::Noise; }
    // Goes through the whole tone drawing noise values as rendering it would, without
    // making a sound: the shared generator's state after this tone.
    NoiseSource noiseAfter() const;
    // Adds the tone's samples that fall in [from, to) to `mix`, which starts at `from`.
    void addTo(float* mix, std::size_t from, std::size_t to);

  private:
    double stepAt(double t) const;
    double waveAt(double step) const;
    void advance(double step);

    const Tone* tone_;
    PitchCurve pitch_;
    std::size_t first_;
    std::size_t count_;
    double duration_;
    double rate_;
    NoiseSource noise_{""};
    std::size_t done_ = 0;
    double phase_ = 0;
    double held_ = 0;
    double filtered_ = 0;
};

// The clip's tones as they are before their first sample, each starting from the noise
// generator's state the tones before it leave; `total` is the clip's length in samples.
std::vector<ToneRun> tonesOf(const SoundDefinition& definition, int sampleRate, std::size_t total);

} // namespace engine::sound
