#include "engine/sound/Synthesiser.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::desktop {
namespace {

constexpr double declickSeconds = 0.003;
// Samples mixed at a time: the clip is never held whole as floats, only this much of it.
constexpr std::size_t blockSamples = 4096;

// A small, stable generator: noise must sound the same on every machine and every run.
class NoiseSource {
  public:
    explicit NoiseSource(const std::string& seedText) {
        state_ = 14695981039346656037ull;
        for (unsigned char c : seedText) {
            state_ = (state_ ^ c) * 1099511628211ull;
        }
        if (state_ == 0) {
            state_ = 1;
        }
    }
    double next() { // uniform in [-1, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }

  private:
    std::uint64_t state_;
};

// Smooths the jump of a square or saw wave over one sample, which keeps high notes from
// sounding harsh.
double polyBlep(double phase, double step) {
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

double envelopeAt(const Envelope& envelope, double time, double duration) {
    double attack = envelope.attack;
    double decay = envelope.decay;
    double release = envelope.release;
    double total = attack + decay + release;
    if (total > duration && total > 0) {
        double shrink = duration / total;
        attack *= shrink;
        decay *= shrink;
        release *= shrink;
    }
    auto held = [&](double t) {
        if (t < attack) {
            return t / attack;
        }
        if (t < attack + decay) {
            return 1 - (1 - envelope.sustain) * (t - attack) / decay;
        }
        return envelope.sustain;
    };
    double releaseStart = duration - release;
    if (time < releaseStart) {
        return held(time);
    }
    return release > 0 ? held(releaseStart) * std::max(0.0, (duration - time) / release) : 0;
}

// How a tone's pitch moves, seconds into the tone: a layer sweeps over its duration, a
// voice's note may bend over the voice's sweep time.
struct PitchCurve {
    enum class Kind { LayerLinear, LayerExponential, Note } kind = Kind::Note;
    double from = 440;
    double to = 440;
    double duration = 0;      // layers: the sweep's length
    double bendSeconds = 0;   // notes
    double bendSemitones = 0; // notes

    double at(double t) const {
        if (kind == Kind::Note) {
            if (bendSeconds <= 0) {
                return from;
            }
            double progress = std::min(t / bendSeconds, 1.0);
            return from * std::exp2(bendSemitones * progress / 12);
        }
        double progress = std::clamp(t / duration, 0.0, 1.0);
        if (kind == Kind::LayerExponential) {
            return from * std::pow(to / from, progress);
        }
        return from + (to - from) * progress;
    }
};

// One sounding tone of a clip, and where it has got to: tones are mixed a block at a
// time, each going on where it stopped in the block before.
class ToneRun {
  public:
    ToneRun(const Tone& tone, PitchCurve pitch, std::size_t first, std::size_t count,
            double duration, double rate)
        : tone_(&tone), pitch_(pitch), first_(first), count_(count), duration_(duration),
          rate_(rate) {}

    // The tone's first noise value is drawn as it starts.
    void startFrom(NoiseSource noise) {
        noise_ = noise;
        held_ = noise_.next();
    }

    std::size_t first() const { return first_; }
    std::size_t end() const { return first_ + count_; }
    bool isNoise() const { return tone_->wave == Waveform::Noise; }

    // Goes through the whole tone drawing noise values as rendering it would, without
    // making a sound: the shared generator's state after this tone.
    NoiseSource noiseAfter() const {
        ToneRun dry = *this;
        for (std::size_t i = 0; i < count_; ++i) {
            dry.advance(dry.stepAt(i / rate_));
        }
        return dry.noise_;
    }

    // Adds the tone's samples that fall in [from, to) to `mix`, which starts at `from`.
    void addTo(float* mix, std::size_t from, std::size_t to) {
        const std::size_t last = std::min(to, end());
        const bool filter = tone_->lowpassFrom > 0;
        for (std::size_t at = std::max(from, first_ + done_); at < last; ++at) {
            std::size_t i = done_++;
            double t = i / rate_;
            double step = stepAt(t);
            double value = waveAt(step);
            advance(step);
            if (filter) {
                double cutoff =
                    tone_->lowpassFrom + (tone_->lowpassTo - tone_->lowpassFrom) * (t / duration_);
                double blend = 1 - std::exp(-2 * std::numbers::pi * cutoff / rate_);
                filtered_ += blend * (value - filtered_);
                value = filtered_;
            }
            mix[at - from] += static_cast<float>(value * tone_->level *
                                                 envelopeAt(tone_->envelope, t, duration_));
        }
    }

  private:
    double stepAt(double t) const {
        double frequency = pitch_.at(t);
        if (tone_->vibratoDepth > 0) {
            frequency *= std::exp2(tone_->vibratoDepth *
                                   std::sin(2 * std::numbers::pi * tone_->vibratoRate * t) / 12);
        }
        return std::min(frequency / rate_, 1.0);
    }

    double waveAt(double step) const {
        switch (tone_->wave) {
        case Waveform::Sine:
            return std::sin(2 * std::numbers::pi * phase_);
        case Waveform::Square: {
            double value = phase_ < tone_->duty ? 1 : -1;
            value += polyBlep(phase_, step);
            value -= polyBlep(std::fmod(phase_ + 1 - tone_->duty, 1.0), step);
            return value;
        }
        case Waveform::Triangle:
            return 4 * std::abs(phase_ - 0.5) - 1;
        case Waveform::Saw:
            return 2 * phase_ - 1 - polyBlep(phase_, step);
        case Waveform::Noise:
            return held_;
        }
        return 0;
    }

    // Every tone draws a noise value at its start and each time its phase wraps, so
    // that the noise a tone hears does not depend on the wave of the tones before it.
    void advance(double step) {
        phase_ += step;
        if (phase_ >= 1) {
            phase_ -= std::floor(phase_);
            held_ = noise_.next();
        }
    }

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

// The tones of a clip in the order they draw from the clip's one noise generator:
// layers first, then each voice's notes in turn.
class ToneList {
  public:
    ToneList(const SoundDefinition& definition, int sampleRate, std::size_t total)
        : rate_(sampleRate), total_(total) {
        for (const Layer& layer : definition.layers) {
            addLayer(definition, layer);
        }
        for (const Voice& voice : definition.voices) {
            addVoice(definition, voice);
        }
        // Each tone starts from the generator as the tones before it left it. The last
        // noise tone is the last whose starting state is heard.
        std::size_t heard = 0;
        for (std::size_t i = 0; i < starts_.size(); ++i) {
            heard = starts_[i].isNoise() ? i + 1 : heard;
        }
        NoiseSource shared(definition.name);
        for (std::size_t i = 0; i < starts_.size(); ++i) {
            starts_[i].startFrom(shared);
            if (i + 1 < heard) {
                shared = starts_[i].noiseAfter();
            }
        }
    }

    // The tones as they are before their first sample.
    const std::vector<ToneRun>& atStart() const { return starts_; }

  private:
    void add(const Tone& tone, PitchCurve pitch, std::size_t first, double duration) {
        std::size_t count = static_cast<std::size_t>(std::llround(duration * rate_));
        if (first >= total_) {
            return; // starts after the clip's end: draws nothing either
        }
        count = std::min(count, total_ - first);
        starts_.emplace_back(tone, pitch, first, count, duration, rate_);
    }

    void addLayer(const SoundDefinition& definition, const Layer& layer) {
        double duration = layer.duration > 0 ? layer.duration : definition.length - layer.start;
        duration = std::min(duration, definition.length - layer.start);
        PitchCurve pitch;
        pitch.kind = layer.exponentialSweep ? PitchCurve::Kind::LayerExponential
                                            : PitchCurve::Kind::LayerLinear;
        pitch.from = layer.pitchFrom;
        pitch.to = layer.pitchTo;
        pitch.duration = duration;
        std::size_t first = static_cast<std::size_t>(std::llround(layer.start * rate_));
        add(layer.tone, pitch, first, duration);
    }

    void addVoice(const SoundDefinition& definition, const Voice& voice) {
        const double secondsPerBeat = 60.0 / definition.tempo;
        double start = 0;
        while (start < definition.length) {
            for (const Note& note : voice.notes) {
                if (start >= definition.length) {
                    break;
                }
                double length = note.beats * secondsPerBeat;
                if (note.frequency > 0) {
                    PitchCurve pitch;
                    pitch.from = note.frequency;
                    pitch.bendSeconds = voice.sweepSeconds;
                    pitch.bendSemitones = voice.sweepSemitones;
                    std::size_t first = static_cast<std::size_t>(std::llround(start * rate_));
                    add(voice.tone, pitch, first, length * voice.gate);
                }
                start += length;
            }
        }
    }

    double rate_;
    std::size_t total_;
    std::vector<ToneRun> starts_;
};

// A clip mixed block by block: the tones, the fade at its end, and its loudest sample.
class ClipMix {
  public:
    ClipMix(const SoundDefinition& definition, int sampleRate)
        : total_(static_cast<std::size_t>(std::llround(definition.length * sampleRate))),
          tones_(definition, sampleRate, total_), gain_(definition.gain) {
        // Fade the tail, and always the last few milliseconds, so the clip never ends on
        // a click.
        double fade = std::max(definition.fadeOut, declickSeconds);
        fadeSamples_ = std::min(total_, static_cast<std::size_t>(fade * sampleRate));
    }

    std::size_t total() const { return total_; }

    // Hands each mixed block, in order, to `take(samples, from, count)`; the loudest
    // sample after the gain.
    template <class Take> double eachBlock(Take take) const {
        std::vector<ToneRun> runs = startingTones();
        std::vector<float> block(blockSamples);
        double peak = 0;
        for (std::size_t from = 0; from < total_; from += blockSamples) {
            const std::size_t count = std::min(blockSamples, total_ - from);
            std::fill(block.begin(), block.end(), 0.0f);
            mixInto(runs, block.data(), from, count);
            for (std::size_t i = 0; i < count; ++i) {
                peak = std::max(peak, std::abs(block[i] * gain_));
            }
            take(block.data(), from, count);
        }
        return peak;
    }

    // Mixes [from, from + count) into `samples`, which is zero there.
    void mixInto(std::vector<ToneRun>& runs, float* samples, std::size_t from,
                 std::size_t count) const {
        const std::size_t to = from + count;
        for (ToneRun& run : runs) {
            if (run.first() < to && run.end() > from) {
                run.addTo(samples, from, to);
            }
        }
        const std::size_t fadeFrom = total_ - fadeSamples_;
        for (std::size_t at = std::max(from, fadeFrom); at < to; ++at) {
            std::size_t i = total_ - 1 - at;
            samples[at - from] *= static_cast<float>(static_cast<double>(i) / fadeSamples_);
        }
    }

    // The factor every sample is scaled by, given the loudest one after the gain.
    double scaleFor(double peak) const {
        return gain_ * (peak > Synthesiser::peakCeiling ? Synthesiser::peakCeiling / peak : 1.0);
    }

    std::vector<ToneRun> startingTones() const { return tones_.atStart(); }

  private:
    std::size_t total_;
    ToneList tones_;
    double gain_;
    std::size_t fadeSamples_ = 0;
};

} // namespace

std::int16_t Synthesiser::sixteenBitOf(float sample) {
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
}

std::vector<float> Synthesiser::render(const SoundDefinition& definition, int sampleRate) {
    ClipMix clip(definition, sampleRate);
    std::vector<float> mix(clip.total(), 0.0f);
    std::vector<ToneRun> runs = clip.startingTones();
    double peak = 0;
    for (std::size_t from = 0; from < mix.size(); from += blockSamples) {
        const std::size_t count = std::min(blockSamples, mix.size() - from);
        clip.mixInto(runs, mix.data() + from, from, count);
    }
    for (float sample : mix) {
        peak = std::max(peak, std::abs(sample * definition.gain));
    }
    double scale = clip.scaleFor(peak);
    for (float& sample : mix) {
        sample = static_cast<float>(sample * scale);
    }
    return mix;
}

std::vector<std::int16_t> Synthesiser::renderSixteenBit(const SoundDefinition& definition,
                                                        int sampleRate) {
    ClipMix clip(definition, sampleRate);
    std::vector<std::int16_t> samples(clip.total());
    auto convert = [&](double scale) {
        return [&samples, scale](const float* block, std::size_t from, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) {
                samples[from + i] = sixteenBitOf(static_cast<float>(block[i] * scale));
            }
        };
    };
    // Most clips stay under the ceiling, and their scale is the gain alone: one pass.
    // A clip that goes over is mixed a second time at the scale its loudest sample sets.
    const double unlimited = clip.scaleFor(0);
    const double peak = clip.eachBlock(convert(unlimited));
    if (const double scale = clip.scaleFor(peak); scale != unlimited) {
        clip.eachBlock(convert(scale));
    }
    return samples;
}

} // namespace engine::desktop
