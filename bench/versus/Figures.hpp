#pragma once
// What one measured run reports to the program that started it: one line of
// `key=value` pairs on standard output, read back by `readFigures`.
#include <map>
#include <string>
#include <vector>

namespace versus {

using Figures = std::map<std::string, double>;

void printFigures(const Figures& figures);
// The figures of the last line that has any; empty when there is none.
Figures readFigures(const std::string& output);

// Seconds on a clock that every process on the machine shares.
double sharedClock();
// CPU seconds used by this process so far, every thread counted.
double cpuSeconds();
// The most memory this process has held at once, in MB.
double peakMegabytes();

// Runs a 60 Hz loop for `frames` frames: `work` is one frame's work; the rest of each
// 1/60 s is slept, as a game without vsync waits. The longest `work` in milliseconds.
template <class Work> double paced(int frames, Work work);

} // namespace versus

#include "Pacing.hpp"
