/*
 * Reads the command line into ProgramOptions, refuses combinations that make no sense, finds the
 * content folder and hands over to the scripted, windowed or replay run. Flags are first read one
 * by one, and combinations are checked only after the last, so their order does not matter there.
 * Errors in the flags go to stderr and end with status 2 before the content is looked for.
 */
#include "app/Program.hpp"
#include "app/InstalledFiles.hpp"
#include "app/PlayerNotice.hpp"
#include "app/UsageText.hpp"

#include <getopt.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace app {

namespace {

// Each long flag, as getopt_long takes it: `--flag value` and `--flag=value` both work. A
// new flag is a line here and a case in readFlag.
enum Flag : int {
    // The same value as the short flag, so -h and --help reach one case in readFlag.
    help = 'h',
    // From 256 up no value can equal a character, so long flags never clash with 'h' or with the
    // '?' and ':' that getopt_long returns for errors.
    version = 256,
    script,
    headless,
    seed,
    dataDir,
    dump,
    contentDir,
    fullscreen,
    windowed,
    size,
    replay,
    verify,
    mostFrames,
};

// The null third field makes getopt_long return the fourth, the Flag. The row of zeros ends the
// table; without it the search would run past the array.
const option longFlags[] = {
    {"help", no_argument, nullptr, help},
    {"version", no_argument, nullptr, version},
    {"script", required_argument, nullptr, script},
    {"headless", no_argument, nullptr, headless},
    {"seed", required_argument, nullptr, seed},
    {"data-dir", required_argument, nullptr, dataDir},
    {"dump", required_argument, nullptr, dump},
    {"content-dir", required_argument, nullptr, contentDir},
    {"fullscreen", no_argument, nullptr, fullscreen},
    {"windowed", no_argument, nullptr, windowed},
    {"size", required_argument, nullptr, size},
    {"replay", required_argument, nullptr, replay},
    {"verify", no_argument, nullptr, verify},
    {"most-frames", required_argument, nullptr, mostFrames},
    {nullptr, 0, nullptr, 0},
};

// A whole number of 0 or more, all of the text.
std::optional<unsigned long long> wholeNumber(const std::string& text) {
    // strtoull itself skips leading blanks and takes a sign, turning "-1" into a huge number, so
    // the first character must be a digit.
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return std::nullopt;
    }
    // strtoull sets errno on overflow but does not clear it on success; an ERANGE left from
    // earlier would refuse a good number.
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // "12x" stops at the 'x' and is refused; 18446744073709551616, one more than 64 bits hold,
    // sets ERANGE.
    if (*end != '\0' || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

// WIDTHxHEIGHT, each within the sizes a window may have.
std::optional<std::pair<int, int>> windowSize(const std::string& text) {
    // The first 'x' splits the text: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
    // "720x2" for the height, which wholeNumber refuses.
    std::size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return std::nullopt;
    }
    auto width = wholeNumber(text.substr(0, cross));
    auto height = wholeNumber(text.substr(cross + 1));
    // The range is checked before the casts to int, which therefore lose nothing.
    if (!width || !height || *width < 320 || *height < 180 || *width > 16384 || *height > 16384) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>(*width), static_cast<int>(*height)};
}

// What runProgram does after a flag: read on, exit with 0, or exit with 2.
enum class Outcome { next, done, bad };

// value is getopt's optarg, null for a flag without an argument, so only cases whose row in
// longFlags says required_argument may read it.
Outcome readFlag(int flag, const char* value, ProgramOptions& options,
                 std::optional<std::string>& contentDirectory) {
    switch (flag) {
    case help:
        std::cout << usageText;
        return Outcome::done;
    case version:
        std::cout << "hoverboard " << HOVERBOARD_VERSION << "\n";
        return Outcome::done;
    case script:
        options.script = value;
        return Outcome::next;
    case headless:
        options.headless = true;
        return Outcome::next;
    case seed: {
        auto number = wholeNumber(value);
        if (!number) {
            std::cerr << "hoverboard: --seed takes a whole number of 0 or more\n";
            return Outcome::bad;
        }
        options.seed = *number;
        return Outcome::next;
    }
    case dataDir:
        options.dataDir = value;
        return Outcome::next;
    case dump:
        options.dump = value;
        return Outcome::next;
    case contentDir:
        contentDirectory = value;
        return Outcome::next;
    case fullscreen:
    case windowed:
        // Giving the same flag twice is fine. After --fullscreen the option holds true; --windowed
        // then compares it with false and is refused.
        if (options.fullscreen && *options.fullscreen != (flag == fullscreen)) {
            std::cerr << "hoverboard: --fullscreen and --windowed cannot both be given\n";
            return Outcome::bad;
        }
        options.fullscreen = flag == fullscreen;
        return Outcome::next;
    case size:
        options.windowSize = windowSize(value);
        if (!options.windowSize) {
            std::cerr << "hoverboard: --size takes WIDTHxHEIGHT, from 320x180 to 16384x16384\n";
            return Outcome::bad;
        }
        return Outcome::next;
    case replay:
        options.replay = value;
        return Outcome::next;
    case verify:
        options.verify = true;
        return Outcome::next;
    case mostFrames: {
        auto number = wholeNumber(value);
        // The upper bound is tested before the cast, so the number fits a long of 64 bits.
        if (!number || *number < 1 || *number > 1'000'000'000'000ULL) {
            std::cerr << "hoverboard: --most-frames takes a whole number of 1 or more\n";
            return Outcome::bad;
        }
        options.mostFrames = static_cast<long>(*number);
        return Outcome::next;
    }
    default:
        return Outcome::bad;
    }
}

} // namespace

int runProgram(int argc, char** argv) {
    ProgramOptions options;
    std::optional<std::string> contentDir;
    // ':' first: a missing value is reported here, in the program's words. '+': the first
    // word that is no flag ends the flags.
    opterr = 0;
    optind = 0; // 0 also resets getopt's state, for a second run in the same process
    int flag;
    while ((flag = getopt_long(argc, argv, "+:h", longFlags, nullptr)) != -1) {
        if (flag == '?' || flag == ':') {
            // getopt_long has already stepped past the word at fault, so it is the one before
            // optind.
            std::string given = optind > 0 && optind <= argc ? argv[optind - 1] : "";
            if (flag == ':') {
                std::cerr << "hoverboard: " << given.substr(0, given.find('='))
                          << " needs a value\n";
            } else {
                std::cerr << "hoverboard: unknown flag " << given << "\n" << usageText;
            }
            return 2;
        }
        Outcome outcome = readFlag(flag, optarg, options, contentDir);
        // Flags are acted on in order: "--help --seed x" prints the help and exits with 0, while
        // "--seed x --help" fails first with 2.
        if (outcome == Outcome::done) {
            return 0;
        }
        if (outcome == Outcome::bad) {
            return 2;
        }
    }
    if (optind < argc) {
        std::cerr << "hoverboard: unexpected " << argv[optind]
                  << " (every value follows its flag)\n"
                  << usageText;
        return 2;
    }
    if (options.script && options.replay) {
        std::cerr << "hoverboard: --script and --replay do not go together\n";
        return 2;
    }
    // --headless and --verify must come together or not at all: one without the other makes the
    // two differ. --dump is refused with either kind of replay.
    if (options.replay && (options.headless != options.verify || options.dump)) {
        std::cerr << "hoverboard: --replay FILE watches a run in a window; --replay FILE "
                     "--headless --verify checks it\n";
        return 2;
    }
    if (!options.replay && (options.verify || options.mostFrames)) {
        std::cerr << "hoverboard: --verify and --most-frames go with --replay\n";
        return 2;
    }
    if (!options.script && !options.replay && (options.headless || options.dump)) {
        std::cerr << "hoverboard: --headless and --dump go with --script\n";
        return 2;
    }
    // Tests whether the option was given, not its value: --windowed stores false, but the optional
    // is set and is refused here too.
    if (options.script && (options.fullscreen || options.windowSize)) {
        std::cerr << "hoverboard: --fullscreen, --windowed and --size are for play in a window, "
                     "not with --script\n";
        return 2;
    }
    ContentFound content = findContent(contentDir);
    if (content.folder.empty()) {
        std::cerr << "hoverboard: " << content.error << "\n";
        // The log path is empty because no log has been opened at this point.
        if (!options.script) {
            tellStartFailure(content.error, "");
        }
        return 2;
    }
    // The runs take the folder from here, so they can count on it not being empty.
    options.contentDir = content.folder;
    if (options.replay) {
        return runReplay(options);
    }
    return options.script ? runScripted(options) : runWindowed(options);
}

} // namespace app
