#include "app/Program.hpp"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace app {

namespace {

const char* usage = R"(Usage:
  hoverboard                      play in a window
  hoverboard --script FILE [--headless] [--seed N] [--data-dir DIR] [--dump FILE]
  hoverboard --help | --version

Options:
  --script FILE     drive the game from a scenario script, frame by frame
  --headless        no window, no sound (a scripted run needs no display then)
  --seed N          seed of the random draws (default 1)
  --data-dir DIR    keep the store, leaderboard, log and settings in DIR
  --dump FILE       write the game's state as JSON when the script ends
  --content-dir DIR read scenes, sprites, sounds and settings from DIR
  --help            show this help
  --version         show the version

Exit status: 0 the script ran to its end and every expect held; 1 an expect failed;
2 bad flags, a bad script or bad content (with the file and line).
)";

std::string defaultContentDir() {
    if (const char* set = std::getenv("HOVERBOARD_CONTENT_DIR"); set != nullptr && set[0] != '\0') {
        return set;
    }
    return HOVERBOARD_CONTENT_DIR;
}

} // namespace

int runProgram(int argc, char** argv) {
    ProgramOptions options;
    options.contentDir = defaultContentDir();
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::cerr << "hoverboard: " << flag << " needs a value\n";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (flag == "--help" || flag == "-h") {
            std::cout << usage;
            return 0;
        }
        if (flag == "--version") {
            std::cout << "hoverboard " << HOVERBOARD_VERSION << "\n";
            return 0;
        }
        if (flag == "--headless") {
            options.headless = true;
            continue;
        }
        if (flag != "--script" && flag != "--seed" && flag != "--data-dir" && flag != "--dump" &&
            flag != "--content-dir") {
            std::cerr << "hoverboard: unknown flag " << flag << "\n" << usage;
            return 2;
        }
        auto given = value();
        if (!given) {
            return 2;
        }
        if (flag == "--script") {
            options.script = *given;
        } else if (flag == "--data-dir") {
            options.dataDir = *given;
        } else if (flag == "--dump") {
            options.dump = *given;
        } else if (flag == "--content-dir") {
            options.contentDir = *given;
        } else {
            char* end = nullptr;
            unsigned long long seed = std::strtoull(given->c_str(), &end, 10);
            if (given->empty() || *end != '\0' || (*given)[0] == '-') {
                std::cerr << "hoverboard: --seed takes a whole number of 0 or more\n";
                return 2;
            }
            options.seed = seed;
        }
    }
    if (!options.script && (options.headless || options.dump)) {
        std::cerr << "hoverboard: --headless and --dump go with --script\n";
        return 2;
    }
    return options.script ? runScripted(options) : runWindowed(options);
}

} // namespace app
