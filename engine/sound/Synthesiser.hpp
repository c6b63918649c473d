#pragma once
// Turns a sound definition into mono samples from -1 to 1. The same definition always
// gives the same samples (noise is seeded from the clip's name), and the result never
// exceeds `peakCeiling`: a mix that would is scaled down as a whole.
#include "engine/sound/SoundDefinition.hpp"

#include <vector>

namespace engine::desktop {

class Synthesiser {
  public:
    static constexpr double peakCeiling = 0.89; // about -1 dB below full scale

    static std::vector<float> render(const SoundDefinition& definition, int sampleRate);
};

} // namespace engine::desktop
