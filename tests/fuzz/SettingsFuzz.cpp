// The settings reader: any settings file is merged or refused with an error naming its
// line, and the window, keys and volumes read from it are only ever reported problems.
#include "FuzzInput.hpp"
#include "engine/Settings.hpp"
#include "engine/desktop/Desktop.hpp"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Settings settings;
    if (settings.mergeText(std::string(fuzzText(data, size)), "fuzz.toml")) {
        return 0;
    }
    std::vector<std::string> problems;
    engine::desktop::DesktopOptions::fromSettings(settings, HOVERBOARD_CONTENT_DIR, "/nonexistent",
                                                  problems);
    return 0;
}
