/*
 * Carries measurements between processes as text and reads the clocks and counters behind them.
 * The child prints one line of `key=value` words, and the parent parses its whole output, keeping
 * the last line made up entirely of such words.
 */
#include "Figures.hpp"

#include <cstdio>
#include <ctime>
#include <sstream>
#include <sys/resource.h>

namespace versus {

void printFigures(const Figures& figures) {
    for (const auto& [key, value] : figures) {
        // Six significant digits: 12345678 is written as 1.23457e+07, which `std::stod` reads back
        // as 12345700.
        std::printf("%s=%.6g ", key.c_str(), value);
    }
    std::printf("\n");
    std::fflush(stdout);
}

Figures readFigures(const std::string& output) {
    Figures found;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        Figures figures;
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            auto equals = word.find('=');
            if (equals == std::string::npos || equals == 0) {
                // One word that does not parse discards the whole line, so ordinary log output is
                // not mistaken for figures.
                figures.clear();
                break;
            }
            try {
                figures[word.substr(0, equals)] = std::stod(word.substr(equals + 1));
            } catch (const std::exception&) {
                figures.clear();
                break;
            }
        }
        if (!figures.empty()) {
            found = figures;
        }
    }
    return found;
}

double sharedClock() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& value) {
        return static_cast<double>(value.tv_sec) + static_cast<double>(value.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives `ru_maxrss` in kilobytes.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace versus
