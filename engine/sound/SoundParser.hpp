#pragma once
// Reads the text form of a sound definition. One statement a line; a word starting with `#` starts
// a comment:
//
//   length 0.25                  seconds             gain 0.8       fade 0.5
//   tempo 120                    beats per minute, for voices
//   pattern NAME C4 E4:0.5 r:2   notes with beats (default 1); r is a rest; repeatable
//   layer square|sine|triangle|saw|noise    starts an effect layer
//     at 0.05   for 0.2   pitch 300 900 exp|linear   (Hz or note names)
//   voice WAVE                   starts a music voice
//     play NAME NAME*4 ...   gate 0.8   sweep -24 0.1
//   (either) level 0.5   duty 0.25   vibrato 6 0.3   lowpass 4000 800   envelope A D S R
//
// Every fault is a SoundError with the file and line.
#include "engine/sound/SoundDefinition.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace engine::sound {

class SoundParser {
  public:
    static SoundDefinition parse(std::string_view text, const std::string& name,
                                 const std::string& fileName);
    static SoundDefinition parseFile(const std::string& path); // the clip is named after the file

    // "A4" is 440 Hz; sharps with '#', flats with 'b'. None for anything else.
    static std::optional<double> noteFrequency(std::string_view note);
};

} // namespace engine::sound
