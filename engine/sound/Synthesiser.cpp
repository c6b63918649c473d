#include "engine/sound/Synthesiser.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::desktop {
namespace {

constexpr double declickSeconds = 0.003;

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

// Adds one sounding tone into `mix` from sample `first`, `duration` seconds long, with
// its pitch given by `pitchAt(seconds into the tone)`.
template <class Pitch>
void addTone(std::vector<float>& mix, std::size_t first, double duration, const Tone& tone,
             Pitch pitchAt, NoiseSource& noise, int sampleRate) {
    const double rate = sampleRate;
    std::size_t count = static_cast<std::size_t>(std::llround(duration * rate));
    if (first >= mix.size()) {
        return;
    }
    count = std::min(count, mix.size() - first);
    double phase = 0;
    double held = noise.next();
    double filtered = 0;
    const bool filter = tone.lowpassFrom > 0;
    for (std::size_t i = 0; i < count; ++i) {
        double t = i / rate;
        double frequency = pitchAt(t);
        if (tone.vibratoDepth > 0) {
            frequency *= std::exp2(tone.vibratoDepth *
                                   std::sin(2 * std::numbers::pi * tone.vibratoRate * t) / 12);
        }
        double step = std::min(frequency / rate, 1.0);
        double value = 0;
        switch (tone.wave) {
        case Waveform::Sine:
            value = std::sin(2 * std::numbers::pi * phase);
            break;
        case Waveform::Square: {
            value = phase < tone.duty ? 1 : -1;
            value += polyBlep(phase, step);
            value -= polyBlep(std::fmod(phase + 1 - tone.duty, 1.0), step);
            break;
        }
        case Waveform::Triangle:
            value = 4 * std::abs(phase - 0.5) - 1;
            break;
        case Waveform::Saw:
            value = 2 * phase - 1 - polyBlep(phase, step);
            break;
        case Waveform::Noise:
            value = held;
            break;
        }
        phase += step;
        if (phase >= 1) {
            phase -= std::floor(phase);
            held = noise.next();
        }
        if (filter) {
            double cutoff = tone.lowpassFrom + (tone.lowpassTo - tone.lowpassFrom) * (t / duration);
            double blend = 1 - std::exp(-2 * std::numbers::pi * cutoff / rate);
            filtered += blend * (value - filtered);
            value = filtered;
        }
        mix[first + i] +=
            static_cast<float>(value * tone.level * envelopeAt(tone.envelope, t, duration));
    }
}

void addLayer(std::vector<float>& mix, const SoundDefinition& definition, const Layer& layer,
              NoiseSource& noise, int sampleRate) {
    double duration = layer.duration > 0 ? layer.duration : definition.length - layer.start;
    duration = std::min(duration, definition.length - layer.start);
    auto pitchAt = [&](double t) {
        double progress = std::clamp(t / duration, 0.0, 1.0);
        if (layer.exponentialSweep) {
            return layer.pitchFrom * std::pow(layer.pitchTo / layer.pitchFrom, progress);
        }
        return layer.pitchFrom + (layer.pitchTo - layer.pitchFrom) * progress;
    };
    std::size_t first = static_cast<std::size_t>(std::llround(layer.start * sampleRate));
    addTone(mix, first, duration, layer.tone, pitchAt, noise, sampleRate);
}

void addVoice(std::vector<float>& mix, const SoundDefinition& definition, const Voice& voice,
              NoiseSource& noise, int sampleRate) {
    const double secondsPerBeat = 60.0 / definition.tempo;
    double start = 0;
    while (start < definition.length) {
        for (const Note& note : voice.notes) {
            if (start >= definition.length) {
                break;
            }
            double length = note.beats * secondsPerBeat;
            if (note.frequency > 0) {
                auto pitchAt = [&](double t) {
                    if (voice.sweepSeconds <= 0) {
                        return note.frequency;
                    }
                    double progress = std::min(t / voice.sweepSeconds, 1.0);
                    return note.frequency * std::exp2(voice.sweepSemitones * progress / 12);
                };
                std::size_t first = static_cast<std::size_t>(std::llround(start * sampleRate));
                addTone(mix, first, length * voice.gate, voice.tone, pitchAt, noise, sampleRate);
            }
            start += length;
        }
    }
}

} // namespace

std::vector<float> Synthesiser::render(const SoundDefinition& definition, int sampleRate) {
    // Mixed in place in the list handed back: the music track is long, and a second
    // buffer of it would double what start-up holds.
    std::size_t total = static_cast<std::size_t>(std::llround(definition.length * sampleRate));
    std::vector<float> mix(total, 0.0f);
    NoiseSource noise(definition.name);
    for (const Layer& layer : definition.layers) {
        addLayer(mix, definition, layer, noise, sampleRate);
    }
    for (const Voice& voice : definition.voices) {
        addVoice(mix, definition, voice, noise, sampleRate);
    }

    // Fade the tail, and always the last few milliseconds, so the clip never ends on a click.
    double fade = std::max(definition.fadeOut, declickSeconds);
    std::size_t fadeSamples = std::min(total, static_cast<std::size_t>(fade * sampleRate));
    for (std::size_t i = 0; i < fadeSamples; ++i) {
        mix[total - 1 - i] *= static_cast<float>(static_cast<double>(i) / fadeSamples);
    }

    double peak = 0;
    for (float sample : mix) {
        peak = std::max(peak, std::abs(sample * definition.gain));
    }
    double scale = definition.gain * (peak > peakCeiling ? peakCeiling / peak : 1.0);
    for (float& sample : mix) {
        sample = static_cast<float>(sample * scale);
    }
    return mix;
}

} // namespace engine::desktop
