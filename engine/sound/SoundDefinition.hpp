#pragma once
// A sound clip described as text in content/sounds/<Clip>.sound, after parsing: short
// effects are layers (an oscillator or noise with a pitch sweep and an envelope), music
// is voices playing note sequences at a tempo. The synthesiser turns it into samples.
#include <string>
#include <vector>

namespace engine::sound {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds, sustain as a level from 0 to 1. The release ends
// with the sound: it takes the last `release` seconds of the sound's duration.
struct Envelope {
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.05;
};

// How one oscillator sounds, shared by effect layers and music voices.
struct Tone {
    Waveform wave = Waveform::Sine;
    double level = 0.5;
    double duty = 0.5;       // square waves: the share of the period spent high
    double vibratoRate = 0;  // Hz
    double vibratoDepth = 0; // semitones
    double lowpassFrom = 0;  // Hz; 0 leaves the sound unfiltered
    double lowpassTo = 0;    // Hz, reached at the end of the sound
    Envelope envelope;
};

struct Layer {
    Tone tone;
    double start = 0;       // seconds from the start of the clip
    double duration = -1;   // seconds; negative: until the end of the clip
    double pitchFrom = 440; // Hz; for noise, how often a new random value is drawn
    double pitchTo = 440;
    bool exponentialSweep = true;
};

struct Note {
    double frequency = 0; // Hz; 0 is a rest
    double beats = 1;
};

struct Voice {
    Tone tone;
    std::vector<Note> notes;   // one pass of the voice; it repeats to fill the clip
    double gate = 0.9;         // share of each note's time before its release ends
    double sweepSemitones = 0; // each note bends by this much over `sweepSeconds`
    double sweepSeconds = 0;
};

struct SoundDefinition {
    std::string name;
    double length = 0; // seconds
    double gain = 1;
    double fadeOut = 0; // seconds at the end faded to silence
    double tempo = 120; // beats per minute, for voices
    std::vector<Layer> layers;
    std::vector<Voice> voices;
};

} // namespace engine::sound
