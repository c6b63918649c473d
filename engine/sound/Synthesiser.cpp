#include "engine/sound/Synthesiser.hpp"

#include "engine/sound/ClipTones.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::sound {
namespace {

constexpr double declickSeconds = 0.003;
// Samples mixed at a time: the clip is never held whole as floats, only this much of it.
constexpr std::size_t blockSamples = 4096;

// A clip mixed block by block: the tones, the fade at its end, and its loudest sample.
class ClipMix {
  public:
    ClipMix(const SoundDefinition& definition, int sampleRate)
        : total_(static_cast<std::size_t>(std::llround(definition.length * sampleRate))),
          tones_(tonesOf(definition, sampleRate, total_)), gain_(definition.gain) {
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

    std::vector<ToneRun> startingTones() const { return tones_; }

  private:
    std::size_t total_;
    std::vector<ToneRun> tones_; // as they are before their first sample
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

} // namespace engine::sound
