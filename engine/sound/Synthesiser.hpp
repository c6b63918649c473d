#pragma once
// Turns a sound definition into mono samples from -1 to 1. The same definition always
// gives the same samples (noise is seeded from the clip's name), and the result never
// exceeds `peakCeiling`: a mix that would is scaled down as a whole.
#include "engine/sound/SoundDefinition.hpp"

#include <cstdint>
#include <vector>

namespace engine::sound {

class Synthesiser {
  public:
    static constexpr double peakCeiling = 0.89; // about -1 dB below full scale

    static std::vector<float> render(const SoundDefinition& definition, int sampleRate);
    // The same samples as the mixer plays them, rounded to 16 bits: exactly what `render`
    // turned into 16 bits gives, without ever holding the clip as floats.
    static std::vector<std::int16_t> renderSixteenBit(const SoundDefinition& definition,
                                                      int sampleRate);
    // One rendered sample as a 16-bit one: rounded, beyond full scale clipped.
    static std::int16_t sixteenBitOf(float sample);
};

} // namespace engine::sound
