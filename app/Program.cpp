#include "app/Program.hpp"
#include "app/InstalledFiles.hpp"
#include "app/UsageText.hpp"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace app {

int runProgram(int argc, char** argv) {
    ProgramOptions options;
    std::optional<std::string> contentDir;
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
            std::cout << usageText;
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
        if (flag == "--verify") {
            options.verify = true;
            continue;
        }
        if (flag != "--script" && flag != "--replay" && flag != "--most-frames" &&
            flag != "--seed" && flag != "--data-dir" && flag != "--dump" &&
            flag != "--content-dir") {
            std::cerr << "hoverboard: unknown flag " << flag << "\n" << usageText;
            return 2;
        }
        auto given = value();
        if (!given) {
            return 2;
        }
        if (flag == "--script") {
            options.script = *given;
        } else if (flag == "--replay") {
            options.replay = *given;
        } else if (flag == "--most-frames") {
            char* end = nullptr;
            long most = std::strtol(given->c_str(), &end, 10);
            if (given->empty() || *end != '\0' || most < 1) {
                std::cerr << "hoverboard: --most-frames takes a whole number of 1 or more\n";
                return 2;
            }
            options.mostFrames = most;
        } else if (flag == "--data-dir") {
            options.dataDir = *given;
        } else if (flag == "--dump") {
            options.dump = *given;
        } else if (flag == "--content-dir") {
            contentDir = *given;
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
    if (options.script && options.replay) {
        std::cerr << "hoverboard: --script and --replay do not go together\n";
        return 2;
    }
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
    ContentFound content = findContent(contentDir);
    if (content.folder.empty()) {
        std::cerr << "hoverboard: " << content.error << "\n";
        return 2;
    }
    options.contentDir = content.folder;
    if (options.replay) {
        return runReplay(options);
    }
    return options.script ? runScripted(options) : runWindowed(options);
}

} // namespace app
