/*
 * Turns a sound definition into tones and computes their samples. tonesOf has ToneLister make a
 * ToneRun of each layer, then of each sounding note, and hands every run a state of the noise
 * generator to start from. After that addTo can be called block after block: for each sample
 * stepAt gives the phase step, waveAt the value at the present phase, and advance moves the phase
 * on, before the low-pass filter and the envelope shape the value. Runs keep a pointer to the Tone
 * inside the definition, so the definition must outlive them.
 */
#include "engine/sound/ClipTones.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::sound {
namespace {

// Smooths the jump of a square or saw wave over one sample, which keeps high notes from
// sounding harsh.
double polyBlep(double phase, double step) {
    // In the sample after the jump t goes from 0 to 1 and the correction from -1 to 0; at t = 0.5
    // it is -0.25. With a step of 0 neither branch is taken, so nothing is divided by zero.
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
    // A sound too short for its envelope has all three times shrunk alike: 0.1, 0.05 and 0.05 s in
    // a sound of 0.1 s become 0.05, 0.025 and 0.025 s.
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
    // The release falls in a straight line from the level held when it starts, so there is no jump
    // between the two parts.
    return release > 0 ? held(releaseStart) * std::max(0.0, (duration - time) / release) : 0;
}

// Lists the tones in the order they draw noise.
class ToneLister {
  public:
    ToneLister(int sampleRate, std::size_t total) : rate_(sampleRate), total_(total) {}

    void addLayer(const SoundDefinition& definition, const Layer& layer) {
        double duration = layer.duration > 0 ? layer.duration : definition.length - layer.start;
        // A layer that would run past the clip's end is shortened, and its sweep with it: it still
        // reaches pitchTo.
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
        // The notes repeat until the clip is full, which ends only because the parser refuses a
        // voice without notes and a note without length. At tempo 120 a note of 2 beats takes 1 s;
        // with a gate of 0.9 it sounds for 0.9 s.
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

    std::vector<ToneRun> tones;

  private:
    void add(const Tone& tone, PitchCurve pitch, std::size_t first, double duration) {
        std::size_t count = static_cast<std::size_t>(std::llround(duration * rate_));
        if (first >= total_) {
            return; // starts after the clip's end: draws nothing either
        }
        // Only the sample count is cut at the clip's end. The duration stays whole, so the
        // envelope keeps its shape and is simply broken off.
        count = std::min(count, total_ - first);
        tones.emplace_back(tone, pitch, first, count, duration, rate_);
    }

    double rate_;
    std::size_t total_;
};

} // namespace

NoiseSource::NoiseSource(const std::string& seedText) {
    state_ = 14695981039346656037ull;
    for (unsigned char c : seedText) {
        state_ = (state_ ^ c) * 1099511628211ull;
    }
    // Shifts and exclusive-ors of zero give zero, so the generator would never leave that state.
    if (state_ == 0) {
        state_ = 1;
    }
}

double NoiseSource::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // The upper 53 bits divided by 2^52 lie in [0, 2), which the subtraction moves to [-1, 1).
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

double PitchCurve::at(double t) const {
    if (kind == Kind::Note) {
        if (bendSeconds <= 0) {
            return from;
        }
        double progress = std::min(t / bendSeconds, 1.0);
        // Twelve semitones double the frequency: a bend of -24 over 0.1 s is at half of `from`
        // after 0.05 s, and stays at a quarter once done.
        return from * std::exp2(bendSemitones * progress / 12);
    }
    double progress = std::clamp(t / duration, 0.0, 1.0);
    if (kind == Kind::LayerExponential) {
        // Equal times give equal ratios: halfway from 300 to 900 Hz this is about 520 Hz, the
        // linear sweep 600 Hz. `from` must not be 0.
        return from * std::pow(to / from, progress);
    }
    return from + (to - from) * progress;
}

ToneRun::ToneRun(const Tone& tone, PitchCurve pitch, std::size_t first, std::size_t count,
                 double duration, double rate)
    : tone_(&tone), pitch_(pitch), first_(first), count_(count), duration_(duration), rate_(rate) {}

void ToneRun::startFrom(NoiseSource noise) {
    noise_ = noise;
    held_ = noise_.next();
}

NoiseSource ToneRun::noiseAfter() const {
    // Works on a copy, so this run stays at its first sample. The steps must be those addTo takes,
    // or the phase would wrap a different number of times.
    ToneRun dry = *this;
    for (std::size_t i = 0; i < count_; ++i) {
        dry.advance(dry.stepAt(i / rate_));
    }
    return dry.noise_;
}

void ToneRun::addTo(float* mix, std::size_t from, std::size_t to) {
    const std::size_t last = std::min(to, end());
    const bool filter = tone_->lowpassFrom > 0;
    // Blocks must come in order and without gaps, since `done_` counts the samples made. A tone
    // with first_ 5000 enters the block from 4096 at mix[904].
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
        mix[at - from] +=
            static_cast<float>(value * tone_->level * envelopeAt(tone_->envelope, t, duration_));
    }
}

double ToneRun::stepAt(double t) const {
    double frequency = pitch_.at(t);
    if (tone_->vibratoDepth > 0) {
        frequency *= std::exp2(tone_->vibratoDepth *
                               std::sin(2 * std::numbers::pi * tone_->vibratoRate * t) / 12);
    }
    // At most one whole period a sample, so a noise tone gets a new value at every sample at the
    // most.
    return std::min(frequency / rate_, 1.0);
}

double ToneRun::waveAt(double step) const {
    switch (tone_->wave) {
    case Waveform::Sine:
        return std::sin(2 * std::numbers::pi * phase_);
    case Waveform::Square: {
        double value = phase_ < tone_->duty ? 1 : -1;
        value += polyBlep(phase_, step);
        // Shifts the phase so that the fall at `duty` lands on 0: with a duty of 0.25, phase 0.25
        // gives fmod(1.0, 1.0) = 0.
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

// Every tone, whatever its wave, draws a noise value at its start and each time its
// phase wraps: the noise every later tone hears depends on it.
void ToneRun::advance(double step) {
    phase_ += step;
    if (phase_ >= 1) {
        phase_ -= std::floor(phase_);
        held_ = noise_.next();
    }
}

std::vector<ToneRun> tonesOf(const SoundDefinition& definition, int sampleRate, std::size_t total) {
    ToneLister lister(sampleRate, total);
    for (const Layer& layer : definition.layers) {
        lister.addLayer(definition, layer);
    }
    for (const Voice& voice : definition.voices) {
        lister.addVoice(definition, voice);
    }
    std::vector<ToneRun>& tones = lister.tones;
    // The last noise tone is the last whose starting state is heard: the tones before it
    // are run dry to find it, those after it need not be.
    std::size_t heard = 0;
    // With noise at indices 1 and 3 of five tones, `heard` becomes 4 and tones 0 to 2 are run dry.
    // Without noise it stays 0 and none is.
    for (std::size_t i = 0; i < tones.size(); ++i) {
        heard = tones[i].isNoise() ? i + 1 : heard;
    }
    NoiseSource shared(definition.name);
    for (std::size_t i = 0; i < tones.size(); ++i) {
        tones[i].startFrom(shared);
        if (i + 1 < heard) {
            shared = tones[i].noiseAfter();
        }
    }
    return std::move(lister.tones);
}

} // namespace engine::sound
