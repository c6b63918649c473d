/*
 * Turns the text of a sound into a SoundDefinition, or throws a SoundError at the first fault.
 * Reader goes through the text once from top to bottom: each line loses its comment, is cut into
 * words, and statement() acts on the first word. Order matters, since a layer or voice line opens
 * the block that later lines fill, and a pattern has to stand above the line that plays it. What
 * can be judged only from the whole text waits for finish(). Faults take their line from the
 * shared line_, so it has to point at the line to blame before fail() is called.
 */
#include "engine/sound/SoundParser.hpp"

#include "engine/OwnFile.hpp"
#include "engine/sound/SoundError.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace engine::sound {
namespace {

// Also the upper limit for fades, layer starts and durations, envelope times and sweep times.
constexpr double longestClip = 600;    // seconds
constexpr double highestPitch = 20000; // Hz

// The words are views into the line, so the text has to outlive them. A carriage return counts as
// a blank, which lets files with Windows line ends through.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) {
            ++at;
        }
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') {
            ++end;
        }
        // After trailing blanks at and end are both at the line's end; without this test an empty
        // word would be added.
        if (end > at) {
            words.push_back(line.substr(at, end - at));
        }
        at = end;
    }
    return words;
}

// Built by appending: GCC 12 at -O3 reports a false overlap (-Wrestrict) in
// `"'" + std::string(...)`, which inserts at the front of a temporary.
std::string quoted(std::string_view word) {
    std::string text;
    text.reserve(word.size() + 2);
    text += '\'';
    text += word;
    text += '\'';
    return text;
}

// A '#' at the start of a word starts a comment; inside a word it is a sharp (F#4).
std::string_view withoutComment(std::string_view line) {
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '#' && (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t')) {
            return line.substr(0, at);
        }
    }
    return line;
}

// Good for one text: read() moves the definition out, and patterns, block and line numbers are not
// reset.
class Reader {
  public:
    Reader(const std::string& file) : file_(file) {}

    SoundDefinition read(std::string_view text, const std::string& name) {
        definition_.name = name;
        std::size_t start = 0;
        // A text ending in a newline gets one more round with an empty line, which holds no words
        // and changes nothing but line_. Then start is size + 1 and the loop ends.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            ++line_;
            std::string_view content = text.substr(start, end - start);
            content = withoutComment(content);
            std::vector<std::string_view> words = wordsOf(content);
            if (!words.empty()) {
                statement(words);
                lastStatementLine_ = line_;
            }
            start = end + 1;
        }
        line_ = lastStatementLine_; // a fault of the whole file is shown at its last statement
        finish();
        return std::move(definition_);
    }

  private:
    enum class Block { None, Layer, Voice };

    // Being noreturn, it can end functions such as pitch() and tone() that have no value to give
    // back.
    [[noreturn]] void fail(const std::string& message) const {
        throw SoundError(file_, line_, message);
    }

    void expectCount(const std::vector<std::string_view>& words, std::size_t least,
                     std::size_t most) const {
        // The keyword itself is not counted. read() passes no empty list, so the subtraction can't
        // wrap round.
        std::size_t given = words.size() - 1;
        if (given < least || given > most) {
            std::string wanted = least == most
                                     ? std::to_string(least)
                                     : std::to_string(least) + " to " + std::to_string(most);
            fail(quoted(words[0]) + " takes " + wanted + " values, found " + std::to_string(given));
        }
    }

    // The whole word has to be the number: "12x" stops early and is refused. from_chars also
    // accepts "inf" and "nan", hence the isfinite test. An empty word, as after the colon in
    // "C4:", is refused too. Both limits are themselves allowed.
    double number(std::string_view word, double low, double high) const {
        double value = 0;
        auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        if (result.ec != std::errc() || result.ptr != word.data() + word.size() ||
            !std::isfinite(value)) {
            fail(quoted(word) + " is not a number");
        }
        if (value < low || value > high) {
            std::ostringstream range;
            range << "'" << word << "' is outside " << low << " to " << high;
            fail(range.str());
        }
        return value;
    }

    // Note names are tried first and need no range check: they run from about 15 Hz (Cb0) to about
    // 16744 Hz (B#9). A word starting with a digit or a dot goes to number(), so that its fault
    // speaks of the range; "-5" gets the message below.
    double pitch(std::string_view word) const {
        if (auto frequency = SoundParser::noteFrequency(word)) {
            return *frequency;
        }
        if (!word.empty() &&
            (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '.')) {
            return number(word, 1, highestPitch);
        }
        fail(quoted(word) + " is neither a pitch in Hz nor a note name");
    }

    Waveform waveform(std::string_view word) const {
        static const std::map<std::string_view, Waveform> waves = {{"sine", Waveform::Sine},
                                                                   {"square", Waveform::Square},
                                                                   {"triangle", Waveform::Triangle},
                                                                   {"saw", Waveform::Saw},
                                                                   {"noise", Waveform::Noise}};
        auto found = waves.find(word);
        if (found == waves.end()) {
            fail("unknown waveform '" + std::string(word) +
                 "' (sine, square, triangle, saw, noise)");
        }
        return found->second;
    }

    // "F#3:0.5" splits into F#3 and half a beat; "r:2" is a rest of two beats; with no colon the
    // beats stay at Note's default of 1. Unlike pitch(), a frequency in Hz is not taken here.
    Note note(std::string_view word) const {
        Note note;
        std::string_view pitchPart = word;
        if (std::size_t colon = word.find(':'); colon != std::string_view::npos) {
            pitchPart = word.substr(0, colon);
            note.beats = number(word.substr(colon + 1), 1.0 / 64, 64);
        }
        if (pitchPart == "r") {
            note.frequency = 0;
            return note;
        }
        auto frequency = SoundParser::noteFrequency(pitchPart);
        if (!frequency) {
            fail(quoted(word) + " is not a note (like C4, F#3:0.5 or r:2)");
        }
        note.frequency = *frequency;
        return note;
    }

    // The tone of the block opened last. The reference is good until another layer or voice is
    // added, which may move the vector's elements.
    Tone& tone() {
        if (block_ == Block::Layer) {
            return definition_.layers.back().tone;
        }
        if (block_ == Block::Voice) {
            return definition_.voices.back().tone;
        }
        fail("this belongs inside a layer or a voice");
    }

    // Both this and voice() take the keyword just to name it in the fault.
    Layer& layer(std::string_view keyword) {
        if (block_ != Block::Layer) {
            fail(quoted(keyword) + " belongs inside a layer");
        }
        return definition_.layers.back();
    }

    Voice& voice(std::string_view keyword) {
        if (block_ != Block::Voice) {
            fail(quoted(keyword) + " belongs inside a voice");
        }
        return definition_.voices.back();
    }

    // Each branch checks its count before it reads words[1] and beyond. Statements for the whole
    // clip, such as length or pattern, may stand inside a block and don't close it. A single value
    // given twice keeps the later one, while pattern and play add to what is there.
    void statement(const std::vector<std::string_view>& words) {
        std::string_view keyword = words[0];
        if (keyword == "length") {
            expectCount(words, 1, 1);
            definition_.length = number(words[1], 0.001, longestClip);
            lengthLine_ = line_;
        } else if (keyword == "gain") {
            expectCount(words, 1, 1);
            definition_.gain = number(words[1], 0, 4);
        } else if (keyword == "fade") {
            expectCount(words, 1, 1);
            definition_.fadeOut = number(words[1], 0, longestClip);
        } else if (keyword == "tempo") {
            expectCount(words, 1, 1);
            definition_.tempo = number(words[1], 1, 1000);
        } else if (keyword == "pattern") {
            if (words.size() < 3) {
                fail("'pattern' takes a name and at least one note");
            }
            // Makes the pattern or goes on with it: "pattern A C4 E4" and later "pattern A r"
            // leave A with three notes, which lets a long pattern span several lines.
            std::vector<Note>& notes = patterns_[std::string(words[1])];
            for (std::size_t i = 2; i < words.size(); ++i) {
                notes.push_back(note(words[i]));
            }
        } else if (keyword == "layer") {
            expectCount(words, 1, 1);
            definition_.layers.push_back(Layer{});
            definition_.layers.back().tone.wave = waveform(words[1]);
            block_ = Block::Layer;
        } else if (keyword == "voice") {
            expectCount(words, 1, 1);
            definition_.voices.push_back(Voice{});
            definition_.voices.back().tone.wave = waveform(words[1]);
            // Kept in step with definition_.voices, one line for each voice, so that finish() can
            // look it up by the same index.
            voiceLines_.push_back(line_);
            block_ = Block::Voice;
        } else if (keyword == "level") {
            expectCount(words, 1, 1);
            tone().level = number(words[1], 0, 1);
        } else if (keyword == "duty") {
            expectCount(words, 1, 1);
            tone().duty = number(words[1], 0.01, 0.99);
        } else if (keyword == "vibrato") {
            expectCount(words, 2, 2);
            tone().vibratoRate = number(words[1], 0, 100);
            tone().vibratoDepth = number(words[2], 0, 24);
        } else if (keyword == "lowpass") {
            expectCount(words, 1, 2);
            // With one value the cutoff stays put: "lowpass 800" sets both ends to 800. As 10 is
            // the least allowed, the unfiltered 0 comes from leaving the statement out.
            tone().lowpassFrom = number(words[1], 10, highestPitch);
            tone().lowpassTo =
                words.size() > 2 ? number(words[2], 10, highestPitch) : tone().lowpassFrom;
        } else if (keyword == "envelope") {
            expectCount(words, 4, 4);
            Envelope& envelope = tone().envelope;
            envelope.attack = number(words[1], 0, longestClip);
            envelope.decay = number(words[2], 0, longestClip);
            envelope.sustain = number(words[3], 0, 1);
            envelope.release = number(words[4], 0, longestClip);
        } else if (keyword == "at") {
            expectCount(words, 1, 1);
            layer(keyword).start = number(words[1], 0, longestClip);
        } else if (keyword == "for") {
            expectCount(words, 1, 1);
            // The negative default, lasting to the end of the clip, can't be written here; it
            // comes from leaving "for" out.
            layer(keyword).duration = number(words[1], 0.001, longestClip);
        } else if (keyword == "pitch") {
            expectCount(words, 1, 3);
            Layer& target = layer(keyword);
            target.pitchFrom = pitch(words[1]);
            // A single pitch is a steady one, unless a second pitch replaces this below.
            target.pitchTo = target.pitchFrom;
            std::size_t next = 2;
            // The second pitch is optional, so words[2] may already be the kind of sweep. In
            // "pitch 300 900 linear" it is 900, next moves to 3 and the kind is read there; in
            // "pitch 300 900" no kind is left and the sweep stays exponential.
            if (words.size() > next && words[next] != "exp" && words[next] != "linear") {
                target.pitchTo = pitch(words[next]);
                ++next;
            }
            if (words.size() > next) {
                if (words[next] != "exp" && words[next] != "linear") {
                    fail("a sweep is 'exp' or 'linear', not '" + std::string(words[next]) + "'");
                }
                target.exponentialSweep = words[next] == "exp";
            }
        } else if (keyword == "play") {
            expectCount(words, 1, 256);
            Voice& target = voice(keyword);
            for (std::size_t i = 1; i < words.size(); ++i) {
                play(target, words[i]);
            }
        } else if (keyword == "gate") {
            expectCount(words, 1, 1);
            voice(keyword).gate = number(words[1], 0.01, 1);
        } else if (keyword == "sweep") {
            expectCount(words, 2, 2);
            Voice& target = voice(keyword);
            target.sweepSemitones = number(words[1], -96, 96);
            target.sweepSeconds = number(words[2], 0.001, longestClip);
        } else {
            fail("unknown statement '" + std::string(keyword) + "'");
        }
    }

    void play(Voice& target, std::string_view word) {
        std::string_view name = word;
        int times = 1;
        if (std::size_t star = word.find('*'); star != std::string_view::npos) {
            name = word.substr(0, star);
            // At least 1, so a pattern that is named is played; without a star it is played once.
            times = static_cast<int>(number(word.substr(star + 1), 1, 256));
        }
        auto found = patterns_.find(std::string(name));
        if (found == patterns_.end()) {
            fail("no pattern named '" + std::string(name) + "' above this line");
        }
        for (int i = 0; i < times; ++i) {
            // The notes are copied, so lines that add to the pattern later don't change what this
            // voice already plays.
            target.notes.insert(target.notes.end(), found->second.begin(), found->second.end());
        }
    }

    // These checks wait for the last line because length may stand below the layers it limits, and
    // a voice gets its notes after it is opened.
    void finish() {
        // A length that was given is at least 0.001, so 0 means there was none.
        if (definition_.length <= 0) {
            fail("no 'length' given");
        }
        if (definition_.layers.empty() && definition_.voices.empty()) {
            fail("no layer or voice: the clip would be silent");
        }
        for (const Layer& layer : definition_.layers) {
            if (layer.start >= definition_.length) {
                // Points the fault at the length line in place of the last statement.
                line_ = lengthLine_;
                fail("a layer starts at or after the end of the clip");
            }
        }
        for (std::size_t i = 0; i < definition_.voices.size(); ++i) {
            // Rests count as notes here, so a voice of rests alone passes.
            if (definition_.voices[i].notes.empty()) {
                line_ = voiceLines_[i];
                fail("this voice plays no notes");
            }
        }
    }

    std::string file_;
    int line_ = 0;
    int lengthLine_ = 0;
    int lastStatementLine_ = 0;
    Block block_ = Block::None;
    SoundDefinition definition_;
    std::map<std::string, std::vector<Note>> patterns_;
    std::vector<int> voiceLines_;
};

} // namespace

// The file name serves the fault messages alone; nothing is opened here.
SoundDefinition SoundParser::parse(std::string_view text, const std::string& name,
                                   const std::string& fileName) {
    return Reader(fileName).read(text, name);
}

SoundDefinition SoundParser::parseFile(const std::string& path) {
    constexpr std::size_t largestSound = 1024 * 1024;
    const OwnFileRead file = readOwnFile(path, largestSound);
    if (file.outcome != OwnFileRead::Outcome::read) {
        throw SoundError(path, 0,
                         file.outcome == OwnFileRead::Outcome::absent ? "cannot be read"
                                                                      : file.problem);
    }
    // The stem drops folder and extension: "content/sounds/Jump.sound" gives the name Jump.
    return parse(file.text, std::filesystem::path(path).stem().string(), path);
}

std::optional<double> SoundParser::noteFrequency(std::string_view note) {
    // Semitones above C, because octave numbers change at C and not at A.
    static constexpr int semitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
        return std::nullopt;
    }
    int semitone = semitoneOfLetter[note[0] - 'A'];
    std::size_t at = 1;
    // The size test above makes note[1] readable. A flat is a small b, so "Bb3" is the letter B
    // lowered by one.
    if (note[at] == '#') {
        ++semitone;
        ++at;
    } else if (note[at] == 'b') {
        --semitone;
        ++at;
    }
    // Exactly one digit has to be left. The length is compared first, so for "F#" the digit, which
    // would lie past the end, is not read.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '9') {
        return std::nullopt;
    }
    int octave = note[at] - '0';
    // A is 9 semitones above C, so A4 gives 0 and 440 Hz, and C4 gives -9 and about 261.6 Hz.
    // Crossing an octave works out by itself: Cb4 is 0 - 1 - 9 = -10, the same as B3 with -12 + 11
    // - 9.
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

} // namespace engine::sound
